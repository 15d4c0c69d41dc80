// The magic booster: the bottom bar's button with its count, the video offer
// when none is left, and the routine that lifts the card a foundation needs
// next out of wherever it lies with the wand and puts it on its foundation.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/TweenOps.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/boards/Bottom.h"
#include "game/boards/LightMagicControl.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/boards/TipInformationManage.h"
#include "game/datas/GameData.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/TablePopups.h"
#include "game/rules/HintTable.h"
#include "game/rules/KlondikeHints.h"
#include "game/scenes/GameControl.h"
#include "game/scenes/MagicVideoScene.h"

#include <algorithm>
#include <string>

namespace {

// Both ways in ask this: the button before it offers the video, and the start itself, because the
// video's callback comes later, when the state may have changed.
bool CanUseBooster()
{
    GameState state = GameData::Get().gameState;
    return state == GameState::Ready || state == GameState::Gaming;
}

} // namespace

// The one-time grant comes before the button lookup, so it is made even when there is no bottom
// bar. It adds to the count, so boosters already held are kept.
void GameControl::UpdateMagicNumberUI()
{
    GameData& game = GameData::Get();
    if (!game.booster_magic_initialized) {
        game.booster_magic += 2;
        game.booster_magic_initialized = true;
    }
    Bottom* bottom = BottomBar();
    engine::GameObject* button = bottom ? bottom->magic_button : nullptr;
    if (!button)
        return;
    button->SetActive(!game.booster_magic_disable);
    if (lightMagicControl)
        lightMagicControl->StopLightMagic();
    if (engine::GameObject* badge = button->Find("number_background")) {
        badge->SetActive(game.booster_magic > 0);
        if (engine::GameObject* label = badge->Find("label"))
            if (auto* text = label->GetComponent<engine::Text>())
                text->SetText(std::to_string(game.booster_magic));
    }
}

// Refuses while a card is in flight (move_Count above zero). The count is only read here;
// StartMagicRunning spends it once it has found a card to lift.
void GameControl::ButtonStartMagic()
{
    if (!CanUseBooster() || move_Count > 0)
        return;
    PlayButtonSound();
    if (GameData::Get().booster_magic > 0) {
        StartMagicRunning();
        return;
    }
    if (auto* offer = TablePopups::Open<MagicVideoScene>("{0}/MagicVideoPopup"))
        offer->StartMagicVideo([] {
            // The table is looked up again when the callback runs, not captured, since the screen
            // may be gone by then.
            if (GameControl* table = GameControl::Get()) {
                table->UpdateMagicNumberUI();
                table->StartMagicRunning();
            }
        });
}

// Skips the button's flight test and the video offer; the game state is still checked.
void GameControl::DebugStartMagic() { StartMagicRunning(); }

void GameControl::StartMagicRunning()
{
    if (!CanUseBooster())
        return;
    std::optional<BoosterChoice> choice = KlondikeHints::BoosterCard(Snapshot());
    Poker* poker = choice ? PokerAt(choice->next.slot) : nullptr;
    // Nothing a foundation can take: the booster is kept.
    if (!poker)
        return;
    GameData& game = GameData::Get();
    // The floor at zero matters for the debug start, which can run with none left.
    game.booster_magic = std::max(0, game.booster_magic - 1);
    if (game.gameState == GameState::Ready)
        game.gameState = GameState::Gaming;
    // The place is turned into a card object now, before the routine takes the chosen card out and
    // the place may hold something else.
    Poker* uncovered = choice->uncovers ? PokerAt(Snapshot().At(*choice->uncovers).slot) : nullptr;
    StartRoutine(MagicRunning(poker, uncovered, choice->next.foundation));
}

// For the first 0.9 s (six waits of 0.15) only the wand moves. Then score, links and model change
// together within one frame, and after another 0.5 s the uncovered card turns, the pile closes up
// and the card flies to its foundation.
engine::Routine GameControl::MagicRunning(Poker* poker, Poker* uncovered, int foundation)
{
    // Touches stay off across all the waits, since a move made meanwhile could relink the cards
    // this routine holds; the last lines turn them on again.
    if (graphicRaycaster)
        graphicRaycaster->SetEnabled(false);
    SetRevokeInteractable(false);

    engine::GameObject* wand = nullptr;
    float side = 1;
    engine::GameObject* layer = mainCanvas ? mainCanvas->gameObject() : poker_parent;
    if (layer) {
        engine::Vec2 at = layer->InverseTransformPoint(poker->gameObject()->Position());
        // The wand comes from the side with more room. With the centre at 0, a card at x = -200
        // gives side 1 and a wand at -50 turned by 30; a card at 200 gives side -1, 50 and -30.
        side = at.x < layer->LocalRect().Center().x ? 1.0f : -1.0f;
        wand = engine::Engine::Get().Templates().Instantiate("start_booster_magic", layer);
    }
    if (wand) {
        engine::Vec2 at = layer->InverseTransformPoint(poker->gameObject()->Position());
        wand->SetLocalPosition({at.x + 150 * side, at.y - 300});
        wand->SetLocalRotation(30 * side);
        wand->SetLocalScale({0.3f, 0.3f});
        wand->SetAsLastSibling();
        engine::DOScale(wand, 1.0f, 0.15f);
    }
    co_await engine::WaitForSeconds(0.15);
    if (wand)
        engine::DOScale(wand, 0.6f, 0.15f);
    co_await engine::WaitForSeconds(0.15);
    if (wand)
        engine::DOScale(wand, 0.8f, 0.15f);
    co_await engine::WaitForSeconds(0.15);
    for (float turn : {20.0f, 30.0f, 10.0f}) {
        if (wand)
            engine::DOLocalRotate(wand, turn * side, 0.15f);
        co_await engine::WaitForSeconds(0.15);
    }

    if (wand)
        engine::DOScale(wand, 0.0f, 0.25f).OnComplete([wand] { engine::Engine::Get().Destroy(wand); });
    UpdateMagicNumberUI();
    GameData& game = GameData::Get();
    // Kept before the relinking overwrites it; the score and the closing of the pile both need the
    // old stack.
    int from = poker->current_Stack_index_i;
    if (game.gameType == GameType::Vegas_Game) {
        game.Vegas_Cumulative_Score += 5;
        ScoreChanged();
    } else {
        // A card from stack 4 or 5, or a number 13 from anywhere, earns 15: number 13 from stack 8
        // gives 15, number 5 from there 10.
        AddScore(from == 4 || from == 5 || poker->pokerNumber == 13 ? 15 : 10);
    }
    // Out of its chain: the card on it takes its place on the object under it.
    Card* under = CardUnder(poker);
    Poker* onIt = PokerAt(poker->child_index);
    if (under)
        under->child_index = onIt ? onIt->index_at_list : kNone;
    if (onIt) {
        // If slot 20 carries 7 and 7 carries 31, then 20 and 31 now point at each other. A card
        // that lay on the bare stack hands on kNone, which marks the new bottom card.
        onIt->parent_index = poker->parent_index;
        // Must happen before the lift below, or the cards on top would travel along as children of
        // the lifted card.
        if (under)
            onIt->gameObject()->SetParent(under->gameObject(), /*worldPositionStays=*/true);
    }
    engine::GameObject* card = poker->gameObject();
    LiftToPokerParent(card);
    card->SetAsLastSibling();
    engine::DOMove(card, card->Position() + engine::Vec2{0, 50}, 0.15f);
    poker->FlipPoker();
    // The links change at once (a save meanwhile holds a whole table); the screen follows.
    Card* target = GetLast_Child_Obj(foundation);
    target->child_index = poker->index_at_list;
    poker->parent_index = dynamic_cast<Poker_Stack*>(target) ? kNone : target->index_at_list;
    poker->child_index = kNone;
    poker->current_Stack_index_i = foundation;
    // The model takes the same step; its lift clears the history, as the booster cannot be undone.
    model_.Lift(poker->index_at_list, foundation);
    WriteHistory();
    SaveAfterStep();
    co_await engine::WaitForSeconds(0.5);

    if (uncovered) {
        // Searched by slot because the lift has changed the stacks. Model and card object must
        // both turn, as the next snapshot reads the model.
        if (auto place = model_.FindSlot(uncovered->index_at_list))
            model_.stacks[place->stack][place->position].faceUp = true;
        uncovered->FlipPoker();
        SaveAfterStep();
    }
    // Piles only. Going from the bottom card up places each card after the one it lies on.
    if (from >= 6)
        for (int i = 0, n = CountInStack(from); i < n; ++i)
            SetPokerParentAndPosition(GetPoker_Child_Obj(StackAt(from), i));
    // Counts as a flight until the tween lands, which keeps the booster button from starting
    // another run.
    ++move_Count;
    engine::GameObject* targetObject = target->gameObject();
    engine::DOMove(card, targetObject->Position(), 0.2f).OnComplete([this, card, targetObject] {
        AttachUnder(card, targetObject, {0, 0});
        --move_Count;
    });

    if (Auto_Win_Button && !Auto_Win_Button->ActiveSelf()) {
        SetRevokeInteractable(false);
        if (JudgeCanAutoWin())
            Auto_Win_Button->SetActive(true);
    }
    // Tested without waiting for the 0.2 s flight, since links and model already hold the card on
    // its foundation.
    if (JudgeGameWin()) {
        RecordChallengeStats();
        GameWin(true);
    }
    if (graphicRaycaster)
        graphicRaycaster->SetEnabled(true);
}
