// Touches on cards, the Klondike rules as the table applies them, the move
// with its flight and score, the squeeze of long piles, the foundation notes.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenOps.h"
#include "framework/Audios/AudioManager.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/boards/TipInformationManage.h"
#include "game/datas/GameData.h"
#include "game/helpers/GameHelper.h"
#include "game/rules/KlondikeCard.h"
#include "game/rules/KlondikeRules.h"
#include "game/rules/KlondikeScoring.h"
#include "game/rules/PileKind.h"
#include "game/scenes/GameControl.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

void PlaySound(const char* name) { Corvane::Audios::AudioManager::GetSound()->Play(name); }

// Tries the dragged object first, then the pressed one, then the raw press, and climbs from each
// to a parent that carries a Poker. Null means the pointer holds no card, so callers test the
// result before using it.
Poker* PokerOf(const engine::PointerEventData& data)
{
    for (engine::GameObject* o : {data.pointerDrag, data.pointerPress, data.rawPointerPress})
        if (o)
            if (auto* poker = o->GetComponentInParent<Poker>())
                return poker;
    return nullptr;
}

} // namespace

// move_Count is raised when a card flight starts and lowered when it lands, so nothing can be
// picked up in between. Waiting stock taps close the gate as well: otherwise a card move could
// slip in ahead of taps the player made earlier.
bool GameControl::Can_Click_Poker() const
{
    GameState state = GameData::Get().gameState;
    return (state == GameState::Ready || state == GameState::Gaming) && move_Count <= 0 && queuedStockTaps == 0;
}

std::optional<CardPlace> GameControl::PlaceOf(const Poker* poker) const
{
    return poker ? model_.FindSlot(poker->index_at_list) : std::nullopt;
}

// The -1 for a card without a place matches no stack, so the comparisons with a card's own stack
// simply fail for it.
int GameControl::StackOf(const Poker* poker) const
{
    std::optional<CardPlace> place = PlaceOf(poker);
    return place ? place->stack : -1;
}

// An empty stack answers with its own place object, which gives a move something to land on; null
// is left for an index that is no stack. The answer follows model_, so it changes as soon as the
// model takes a step.
Card* GameControl::TopObject(int stack) const
{
    if (!KlondikeStacks::IsStack(stack))
        return nullptr;
    const std::vector<GameCard>& cards = model_.stacks[stack];
    return cards.empty() ? static_cast<Card*>(StackAt(stack)) : static_cast<Card*>(PokerAt(cards.back().slot));
}

bool GameControl::JudgeIsCanDrag(const Poker* poker) const
{
    if (!poker || poker->isFliping || poker->isShaking)
        return false;
    std::optional<CardPlace> place = PlaceOf(poker);
    if (!place)
        return false;
    const std::vector<GameCard>& cards = model_.stacks[place->stack];
    // The last argument tells the rules whether the card is the top one: in a stack of 5 cards,
    // position 4 gives 4 + 1 == 5, while position 3 has a card lying on it.
    return KlondikeRules::CanPickUp(KlondikeStacks::KindOf(place->stack), cards[place->position].faceUp,
                                    place->position + 1 == static_cast<int>(cards.size()));
}

void GameControl::OnPointerBeginDragDelegate(engine::PointerEventData& data)
{
    Poker* poker = PokerOf(data);
    if (!Can_Click_Poker() || !JudgeIsCanDrag(poker))
        return;
    // The later drag events compare their card with drag_object, so a drag that was refused here
    // stays refused until the finger lifts.
    drag_object = poker;
    engine::GameObject* card = poker->gameObject();
    drag_Poker_Init_Position = card->Position();
    drag_Poker_InitTransform = card->Parent();
    LiftToPokerParent(card);
    card->SetAsLastSibling(); // above every other card while it is held
    // The card catches up with the finger: the movement before the press became a drag counts too.
    card->SetPosition(card->Position() + (data.position - data.pressPosition));
}

void GameControl::OnPointerDragDelegate(engine::PointerEventData& data)
{
    Poker* poker = PokerOf(data);
    if (!poker || poker != drag_object || !Can_Click_Poker() || !JudgeIsCanDrag(poker))
        return;
    // Set by the first accepted movement, not by the press. PointerEndDelegate puts a card back
    // only when both this flag and drag_object are set.
    isDragingPoker = true;
    engine::GameObject* card = poker->gameObject();
    card->SetPosition(card->Position() + data.delta);
    ShowDropHighlight(poker);
}

void GameControl::OnPointerEndDelegate(engine::PointerEventData& data)
{
    HideDropHighlight();
    Poker* poker = PokerOf(data);
    if (!poker || poker != drag_object || !Can_Click_Poker() || !JudgeIsCanDrag(poker))
        return;
    bool moved = false;
    // The candidates come in order of preference and the first one the model accepts takes the
    // card, so a drop across two piles makes one move at most.
    for (int target : GetPokerDragEndPoker(poker))
        if (JudgePokerCanMoveIndex(poker, target)) {
            moved = true;
            break;
        }
    if (moved) {
        PlaySound("Audio/cardoff");
        if (tipInformationManager)
            tipInformationManager->SetGameStep();
        JudgeGameWinAfterMove();
    } else {
        PlaySound("Audio/cardon");
        // Counts the flight home like a move, so Can_Click_Poker refuses touches until the
        // callback lowers it again.
        ++move_Count;
        engine::GameObject* card = poker->gameObject();
        LiftToPokerParent(card);
        engine::DOMove(card, drag_Poker_Init_Position, GameHelper::game_poker_move_speed).OnComplete([this, poker] {
            isDragingPoker = false;
            --move_Count;
            // The refused move left the card's links as they were, so they still lead back to its
            // old place. The pile is then spaced again, because this call uses the plain offsets
            // and not the squeezed ones.
            SetPokerParentAndPosition(poker);
            AutoShenSuoPoker(poker->current_Stack_index_i);
        });
    }
    // Cleared while the card may still be flying home, so PointerEndDelegate finds nothing to put
    // down and leaves the flight alone.
    drag_object = nullptr;
}

void GameControl::Btn_Poker_Click(engine::PointerEventData& data)
{
    Poker* poker = PokerOf(data);
    const int stack = StackOf(poker);
    // Must come before the Can_Click_Poker test, which would drop a stock tap made during a
    // flight. QueueStockTap returns false when nothing is moving, and the tap is then handled
    // below.
    if (stack == KlondikeStacks::kStock && QueueStockTap())
        return;
    if (!Can_Click_Poker() || !poker || poker->isFliping || poker->isShaking)
        return;
    if (stack == KlondikeStacks::kStock) {
        TapStock(); // the stock's top card answers for the whole stock
        return;
    }
    // The second click of a double-click: the foundation or nothing, never a second tap's move.
    if (data.clickCount >= 2) {
        SendToFoundation(poker);
        return;
    }
    // A card that may not be picked up ignores the tap; one that may, but finds no stack to take
    // it, shakes.
    if (JudgeIsCanDrag(poker)) {
        if (Auto_Find_Poker_Stack(poker))
            PlaySound("Audio/cardoff");
        else
            poker->ShakePoker();
    }
}

// Ends a drag without a flight: the held card goes straight back to where its links say it
// belongs. The pause, focus and quit handlers call it before saving, and it does no more than hide
// the highlight when no card is held.
void GameControl::PointerEndDelegate()
{
    HideDropHighlight();
    if (!isDragingPoker || !drag_object)
        return;
    SetPokerParentAndPosition(drag_object);
    AutoShenSuoPoker(drag_object->current_Stack_index_i);
    drag_object = nullptr;
    isDragingPoker = false;
}

std::vector<int> GameControl::GetPokerDragEndPoker(Poker* poker_obj) const
{
    std::vector<std::pair<float, int>> found;
    engine::GameObject* card = poker_obj->gameObject();
    const int own = StackOf(poker_obj);
    for (int stack = 0; stack <= 12; ++stack) {
        // The waste (4) and the stock (5) take no dropped cards, and the card's own stack would
        // otherwise overlap with itself.
        if (stack == 4 || stack == 5 || stack == own)
            continue;
        Card* r = TopObject(stack);
        if (!r)
            continue;
        if (GameHelper::JudgeTwoPokerXiangjiao(*card, *r->gameObject()))
            found.emplace_back(GameHelper::GetTwoRectArea(card->Position(), r->gameObject()->Position()), stack);
    }
    // Lowest key first, and the stable sort keeps equal keys in stack order: stacks 3, 7 and 9
    // with keys 5, 2 and 5 come out as 7, 3, 9.
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<int> stacks;
    for (auto& [key, stack] : found)
        stacks.push_back(stack);
    return stacks;
}

// Makes the move as well as judging it: on true the model, the card objects, the score and the
// dollars have all been updated. On false no card object has moved, so callers can go on to the
// next target.
bool GameControl::JudgePokerCanMoveIndex(Poker* poker, int target_index)
{
    std::optional<CardPlace> place = PlaceOf(poker);
    // Fetched before model_.Move, because afterwards the top of the target stack would be the
    // moved card itself.
    Card* top = TopObject(target_index);
    if (!place || !top)
        return false;
    std::optional<GameChange> change = model_.Move(place->stack, place->position, target_index);
    if (!change)
        return false;
    Poker_Move(poker, top, false);
    AddScore(change->points);
    AddDollars(change->dollars);
    return true;
}

bool GameControl::Auto_Find_Poker_Stack(Poker* poker)
{
    // Foundations come before the tableau piles, so a card that fits both goes up. The waste (4)
    // and the stock (5) are left out.
    static constexpr int kOrder[] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12};
    const int own = StackOf(poker);
    for (int target : kOrder) {
        if (target == own)
            continue;
        if (JudgePokerCanMoveIndex(poker, target)) {
            if (tipInformationManager)
                tipInformationManager->SetGameStep();
            JudgeGameWinAfterMove();
            return true;
        }
    }
    return false;
}

// Only once the move's points, dollars and step are counted: the win enters
// the statistics with the figures the win popup shows.
void GameControl::JudgeGameWinAfterMove()
{
    if (!JudgeGameWin())
        return;
    RecordChallengeStats();
    GameWin(true);
}

void GameControl::Poker_Move(Poker* poker_obj, Card* destination_obj, bool isRevoke)
{
    // The model has taken the step and its points; the card objects follow it here.
    GameData& game = GameData::Get();
    ++move_Count;
    // Read before SetPokerIndex, which moves the card's links over to the target stack.
    int old = poker_obj->current_Stack_index_i;
    int target = destination_obj->current_Stack_index_i;

    // The face state recorded for the undo, and the card the move turns up.
    bool recordedFace = true;
    if (poker_obj->parent_index != kNone)
        if (Poker* under = PokerAt(poker_obj->parent_index)) {
            // Keeps the face as it was before the flip, so an undo can tell that this move turned
            // the card up. A card uncovered on the waste is not flipped.
            recordedFace = under->isFace;
            if (old != 4 && !under->isFace) {
                under->FlipPoker();
                recordedFace = false;
            }
        }

    // From here on the links, like the model, count the card in its new stack although it is still
    // in the air. The waste position and the spacing below rely on that.
    SetPokerIndex(poker_obj, target);

    engine::Vec2 offset{0, 0};
    // On an empty pile the destination is not a Poker, so the offset stays zero and the card lands
    // on the place itself.
    if (KlondikeStacks::IsTableau(target))
        if (auto* under = dynamic_cast<Poker*>(destination_obj))
            offset = {0, under->isFace ? GameHelper::Move_Region_Vertical_Offset
                                       : GameHelper::Move_Region_Vertical_Beimian_Offset};

    engine::GameObject* card = poker_obj->gameObject();
    engine::GameObject* destination = destination_obj->gameObject();
    LiftToPokerParent(card);
    card->SetAsLastSibling();
    engine::Vec2 end = target == 4 ? WasteTopRestingPosition() : destination->TransformPoint(offset);
    if (old == 4) {
        Set_ReFlop_Texture();
        Set4_Region_Postion(true);
    }
    if (target == 4)
        Set4_Region_Postion(true); // the fan makes room while the card flies back into it
    game.gameState = GameState::Gaming;
    // An undo runs through this method too and must not be recorded as a new step.
    if (!isRevoke)
        RecordCurrentStep(poker_obj, old, recordedFace, false, 1);
    if (Auto_Win_Button && !Auto_Win_Button->ActiveSelf() && JudgeCanAutoWin()) {
        Auto_Win_Button->SetActive(true);
        SetRevokeInteractable(false);
    }
    // The pile left behind can be spaced at once. The target pile waits for the landing, since
    // AutoShenSuoPoker skips a card that is still in flight.
    AutoShenSuoPoker(old);

    engine::DOMove(card, end, GameHelper::game_poker_move_speed)
        .OnComplete([this, card, destination, target, isRevoke] {
            isDragingPoker = false;
            --move_Count;
            // Converts the landing point into the destination's coordinates before the card
            // changes parent, so it does not jump when attached.
            engine::Vec2 keep = destination->InverseTransformPoint(card->Position());
            AttachUnder(card, destination, keep);
            if (target == 4)
                Set4_Region_Postion(false); // once it is in the chain, so it takes its own place
            if (KlondikeStacks::IsTableau(target))
                AutoShenSuoPoker(target);
            if (KlondikeStacks::IsFoundation(target) && !isRevoke)
                PlayPianoSound();
        });
}

void GameControl::AddScore(int points)
{
    if (points == 0)
        return;
    GameData& game = GameData::Get();
    // The new score comes from the scoring rules of the game type rather than from a plain
    // addition.
    game.score = KlondikeScoring::ScoreAfter(KlondikeScoring::ScoringOf(game.gameType), game.score, points);
    ScoreChanged();
}

void GameControl::AddDollars(int dollars)
{
    if (dollars == 0)
        return;
    GameData& game = GameData::Get();
    game.Vegas_Cumulative_Score += dollars;
    game.Vegas_Current_Won += dollars;
    ScoreChanged();
}

int GameControl::SubscribeScore(std::function<void()> listener)
{
    // The number is raised before it is stored, so the value returned is the one UnsubscribeScore
    // looks for.
    scoreListeners_.emplace_back(++nextScoreSubscription_, std::move(listener));
    return nextScoreSubscription_;
}

void GameControl::UnsubscribeScore(int subscription)
{
    std::erase_if(scoreListeners_, [subscription](const auto& entry) { return entry.first == subscription; });
}

// Listeners must not subscribe or unsubscribe while being called: that would change the vector
// this loop is walking through.
void GameControl::ScoreChanged()
{
    for (const auto& [subscription, listener] : scoreListeners_)
        listener();
}

void GameControl::ChargeClock()
{
    GameData& game = GameData::Get();
    if (std::optional<GameChange> change = model_.ChargeTime(game.gameTime)) {
        AddScore(change->points);
        // RestoreTable hands this count back to the model, so time already charged is still known
        // after a restart.
        game.timeReduceScoreCount = model_.timePenalties;
    }
}

void GameControl::SetPokerParentAndPosition(Poker* poker)
{
    int stack = poker->current_Stack_index_i;
    Card* under = CardUnder(poker);
    if (!under)
        return;
    engine::Vec2 local{0, 0};
    if (stack == 4) {
        // The lowest waste card sits one interval to the left and the others one to the right of
        // the card under them, so three cards rest at -1, 0 and +1 intervals from the place. After
        // a restore, Set4_Region_Postion fits the fan to the real number of cards.
        local = {poker->parent_index == kNone ? -GameHelper::Fanpai_Visible_Region_Interval
                                              : GameHelper::Fanpai_Visible_Region_Interval,
                 0};
    } else if (KlondikeStacks::IsTableau(stack) && poker->parent_index != kNone) {
        auto* below = dynamic_cast<Poker*>(under);
        float o = below && below->isFace ? GameHelper::Move_Region_Vertical_Offset
                                         : GameHelper::Move_Region_Vertical_Beimian_Offset;
        local = {0, o / GameHelper::Poker_Scale};
    }
    AttachUnder(poker->gameObject(), under->gameObject(), local);
}

void GameControl::PlayPianoSound()
{
    Corvane::Audios::AudioManager::GetSound()->Play("Audio/piano_" + std::to_string(piano_sound_current_number));
    piano_sound_time = Piano_Sound_Interrupt_Time;
    // Consecutive notes climb the scale and wrap around: with a count of 8, note 7 is followed by
    // note 0.
    piano_sound_current_number = (piano_sound_current_number + 1) % GameHelper::Piano_Sound_Count;
}
