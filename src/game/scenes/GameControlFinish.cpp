// The automatic finish (every tableau card face up: the rest flies to the
// foundations, one card every 0.1 s) and the forced finish of the debug
// console (card by card, in the order the foundations need them).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenOps.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/boards/TipInformationManage.h"
#include "game/datas/GameData.h"
#include "game/helpers/GameHelper.h"
#include "game/rules/HintTable.h"
#include "game/rules/KlondikeHints.h"
#include "game/rules/KlondikeScoring.h"
#include "game/scenes/GameControl.h"

// Finishes the game without the player, in two ways. Auto_Win applies a whole plan to the model in
// one go, and Auto_Move_Poker queues a delayed flight for each card, with score and win test on
// landing. DebugLevelCompleted instead calls FindMovePoker every 0.2 s, which moves, scores and
// animates one card per call. In both, model_.Lift must accept a card before its links and picture
// change. The button works only in state Gaming, so a press during a run does nothing.
void GameControl::Btn_Auto_Win_Click()
{
    if (GameData::Get().gameState == GameState::Gaming)
        Auto_Win();
}

void GameControl::Auto_Win()
{
    GameData& game = GameData::Get();
    game.gameState = GameState::AutomaticCollectPoker;
    // The links change at once, so the whole finish is decided here; the screen follows.
    AutoWinPlan plan = KlondikeHints::PlanAutoWin(Snapshot());
    for (const FoundationSend& send : plan.sends)
        if (Poker* poker = PokerAt(send.slot); poker && model_.Lift(send.slot, send.foundation))
            Auto_Move_Poker(poker, send.foundation);
    WriteHistory();
    // model_ already holds the end position here, though no card has landed. Without a full win,
    // play resumes at once.
    if (JudgeGameWin())
        RecordChallengeStats(); // the win itself follows the last flight
    else
        game.gameState = GameState::Gaming;
}

void GameControl::Auto_Move_Poker(Poker* poker, int A_index)
{
    int old = poker->current_Stack_index_i;
    // Both neighbours are read before SetPokerIndex gives the card its new place; the repair below
    // needs the old ones.
    Card* under = CardUnder(poker);
    Poker* onIt = PokerAt(poker->child_index);
    SetPokerIndex(poker, A_index);
    // A card from stack 4 or 5 may have another on it. That one is hung on the card below, or as a
    // child it would travel along.
    if (old == 4 || old == 5) {
        poker->isFace = true;
        poker->SetFace_Texture();
        if (onIt && under) {
            SetPokerIndex(onIt, old);
            onIt->gameObject()->SetParent(under->gameObject(), /*worldPositionStays=*/true);
        }
    }
    engine::GameObject* card = poker->gameObject();
    LiftToPokerParent(card);
    card->SetAsFirstSibling();
    // Counts the flights under way and also spaces them: three cards get delays of 0.1, 0.2 and
    // 0.3 s and land one after another.
    ++auto_count;
    bool fromPile = old >= 6;
    bool king = poker->pokerNumber == 13;
    engine::GameObject* foundation = StackAt(A_index)->gameObject();
    engine::DOMove(card, foundation->Position(), 0.1f)
        .SetDelay(auto_count * 0.1f)
        .OnComplete([this, card, foundation, fromPile, king] {
            PlayPianoSound();
            GameData& game = GameData::Get();
            Scoring scoring = KlondikeScoring::ScoringOf(game.gameType);
            AddDollars(KlondikeScoring::VegasDollars(scoring, PileKind::Tableau, PileKind::Foundation));
            AddScore(KlondikeScoring::AutoFinishPoints(scoring, fromPile, king));
            if (tipInformationManager)
                tipInformationManager->SetGameStep();
            // Read before the decrement: three cards land at counts 3, 2 and 1, and only the one
            // at 1 may start the win.
            bool last = auto_count == 1;
            --auto_count;
            if (last && JudgeGameWin())
                GameWin(true);
            card->SetParent(foundation, /*worldPositionStays=*/true);
            card->SetLocalScale({1, 1});
        });
}

void GameControl::DebugLevelCompleted()
{
    GameData::Get().gameState = GameState::AutomaticCollectPoker;
    StartRoutine([](GameControl* self) -> engine::Routine {
        // Stops when no card is found or one is refused; the win then follows without asking
        // JudgeGameWin.
        while (self->FindMovePoker())
            co_await engine::WaitForSeconds(0.2);
        self->RecordChallengeStats();
        self->GameWin(true);
    }(this));
}

bool GameControl::FindMovePoker()
{
    std::optional<NextCard> next = KlondikeHints::FindMovePoker(Snapshot());
    if (!next)
        return false;
    Poker* poker = PokerAt(next->slot);
    if (!poker || !model_.Lift(next->slot, next->foundation))
        return false;
    WriteHistory();
    GameData& game = GameData::Get();
    int from = poker->current_Stack_index_i;
    Scoring scoring = KlondikeScoring::ScoringOf(game.gameType);
    // The balance alone: the dollars won back stay as the game left them.
    game.Vegas_Cumulative_Score += KlondikeScoring::VegasDollars(scoring, PileKind::Tableau, PileKind::Foundation);
    bool fromTalon = from == KlondikeStacks::kWaste || from == KlondikeStacks::kStock;
    game.score += KlondikeScoring::AutoFinishPoints(scoring, !fromTalon, poker->pokerNumber == 13);
    ScoreChanged();
    poker->isFace = true;
    poker->SetFace_Texture();

    // Out of its chain: the card on it takes its place on the object under it.
    Card* under = CardUnder(poker);
    // Closes the gap in the links: with A, B, C in a chain and B leaving, A's child becomes C and
    // C's parent becomes A. If B lay directly on the stack, C takes over its kNone.
    Poker* onIt = PokerAt(poker->child_index);
    if (under)
        under->child_index = onIt ? onIt->index_at_list : kNone;
    if (onIt) {
        onIt->parent_index = poker->parent_index;
        if (under)
            onIt->gameObject()->SetParent(under->gameObject(), /*worldPositionStays=*/true);
    }
    LiftToPokerParent(poker->gameObject());
    for (int i = 0, n = CountInStack(from); i < n; ++i)
        SetPokerParentAndPosition(GetPoker_Child_Obj(StackAt(from), i));

    // Looked up before the card is linked in, so this is the foundation's old top card, or the
    // stack itself when it is empty.
    Card* target = GetLast_Child_Obj(next->foundation);
    target->child_index = poker->index_at_list;
    poker->parent_index = dynamic_cast<Poker_Stack*>(target) ? kNone : target->index_at_list;
    poker->child_index = kNone;
    poker->current_Stack_index_i = next->foundation;

    // Paired with the decrement on landing; SendSafeCards waits until this count is back to zero.
    ++move_Count;
    engine::GameObject* card = poker->gameObject();
    engine::GameObject* targetObject = target->gameObject();
    engine::DOMove(card, targetObject->Position(), 0.2f).OnComplete([this, card, targetObject] {
        AttachUnder(card, targetObject, {0, 0});
        --move_Count;
    });
    return true;
}
