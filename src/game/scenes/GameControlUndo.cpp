// One undo entry per player step, and taking the newest one back.
#include "engine/core/GameObject.h"
#include "engine/tween/TweenOps.h"
#include "framework/Audios/AudioManager.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/boards/TipInformationManage.h"
#include "game/datas/GameData.h"
#include "game/helpers/GameHelper.h"
#include "game/scenes/GameControl.h"

// The model has recorded the step; the game record keeps its history.
void GameControl::RecordCurrentStep(Poker* /*poker*/, int /*old_index*/, bool /*isFace*/, bool /*isClickReFlop*/,
                                    int /*fanPaiNumber*/)
{
    // The record is rebuilt before SaveAfterStep runs, so the new step is already in it by then.
    WriteHistory();
    // While the auto-win button is showing, the step is still recorded and saved, but undo is not
    // switched on.
    if (!(Auto_Win_Button && Auto_Win_Button->ActiveSelf()))
        SetRevokeInteractable(true);
    SaveAfterStep();
}

// The guarded way into RevorkCurrentStep. A refused tap is dropped, not queued, so the player has
// to tap again once the cards have landed.
void GameControl::Revoke()
{
    // Stock taps still waiting count as cards in flight: the undo must not overtake them.
    if (move_Count > 0 || queuedStockTaps > 0 || GameData::Get().gameState != GameState::Gaming)
        return;
    RevorkCurrentStep();
}

// Follows the child links from the given card to the end of its pile and turns each card face
// down. The guard stops after 53 cards, so a looped chain cannot hang the game.
void GameControl::SetPoker_AllChild_isFace(Poker* poker)
{
    for (int guard = 0; poker && guard <= 52; poker = PokerAt(poker->child_index), ++guard) {
        poker->isFace = false;
        poker->SetBlack_Texture();
    }
}

// The model takes the step back first, then the cards on screen are made to follow by one of three
// routes: a recycle, a draw from the stock (stack 5), or a move from another pile.
void GameControl::RevorkCurrentStep()
{
    GameData& game = GameData::Get();
    if (model_.history.empty())
        return;
    // A copy, because the entry is still read after Undo, when a reference into the history could
    // dangle.
    const GameStep e = model_.history.back();
    // When the model refuses, the method ends before any sound, score or card has changed.
    std::optional<GameChange> change = model_.Undo();
    if (!change)
        return;
    Corvane::Audios::AudioManager::GetSound()->Play("Audio/cardoff");
    if (tipInformationManager)
        tipInformationManager->SetGameStep();
    AddScore(change->points);
    AddDollars(change->dollars);
    if (e.slot == GameStep::kRecycle) {
        // A recycle: the stock goes back to the waste, its top card first.
        for (int guard = 0; CountInStack(5) > 0 && guard < 52; ++guard) {
            auto* top = dynamic_cast<Poker*>(GetLast_Child_Obj(5));
            // Read before the moving card is given to stack 4; afterwards that card could itself
            // be the last one there.
            Card* wasteTop = GetLast_Child_Obj(4);
            SetPokerIndex(top, 4);
            AttachUnder(top->gameObject(), wasteTop->gameObject(), {0, 0});
            top->isFace = true;
            top->SetFace_Texture();
        }
        Set4_Region_Postion(true);
        game.ThreePokerClickFlopCount = model_.recyclesLeft;
    } else if (e.fromStack == 5) {
        // The slot names the draw's first card. In the waste its followers hang below it, so k = 2
        // means three drawn cards, chained p, q, r.
        Poker* p = PokerAt(e.slot);
        if (p) {
            int k = GetPoker_Child_Count(p);
            SetPoker_AllChild_isFace(p);
            // Fetched before any drawn card rejoins stack 5, so it is the end of the stock as it
            // stood after the draw.
            Card* target = GetLast_Child_Obj(5);
            if (k == 0) {
                Poker_Move(p, target, true);
                Set4_Region_Postion(true);
            } else if (k == 1 || k == 2) {
                // The cards of one draw go back as a packet, in their stock order.
                Poker* q = PokerAt(p->child_index);
                Poker* r = k == 2 ? PokerAt(q->child_index) : nullptr;
                Poker* head = r ? r : q;
                // The chain is reversed: p, q, r in the waste becomes r, q, p on the stock,
                // leaving p last, to be drawn first again. Only the head is moved; the others
                // travel attached to it.
                LiftToPokerParent(head->gameObject());
                if (r)
                    AttachUnder(q->gameObject(), r->gameObject(), {0, 0});
                AttachUnder(p->gameObject(), q->gameObject(), {0, 0});
                if (r)
                    SetPokerIndex(r, 5);
                SetPokerIndex(q, 5);
                SetPokerIndex(p, 5);
                // Counted as in flight until the tween completes, which makes Revoke refuse
                // another undo meanwhile.
                ++move_Count;
                engine::GameObject* headObject = head->gameObject();
                engine::GameObject* targetObject = target->gameObject();
                engine::DOMove(headObject, targetObject->Position(), GameHelper::game_poker_move_speed)
                    .OnComplete([this, headObject, targetObject] {
                        --move_Count;
                        // The offset is worked out from where the head now stands, so changing its
                        // parent does not make it jump.
                        AttachUnder(headObject, targetObject,
                                    targetObject->InverseTransformPoint(headObject->Position()));
                    });
                Set4_Region_Postion(true);
            } else {
                Set4_Region_Postion(true);
            }
        }
    } else {
        Card* destination = GetLast_Child_Obj(e.fromStack);
        // The step had turned this card up, so it is hidden again before the moved card covers it.
        // If the pile ends in something other than a Poker, the cast gives null and nothing is
        // turned.
        if (!e.underWasFaceUp)
            if (auto* under = dynamic_cast<Poker*>(destination)) {
                under->isFace = false;
                under->SetBlack_Texture();
            }
        if (Poker* p = PokerAt(e.slot); p && destination)
            Poker_Move(p, destination, true);
    }
    // Must come before the test below, which reads the rebuilt record to see whether any step is
    // left.
    WriteHistory();
    if (game.recordStep.empty())
        SetRevokeInteractable(false);
    Set_ReFlop_Texture();
    SaveAfterStep();
}

// Rebuilds the whole record from the model's history, so one routine serves both a new step and an
// undo, and the two lists cannot drift apart.
void GameControl::WriteHistory()
{
    auto& record = GameData::Get().recordStep;
    record.clear();
    for (const GameStep& step : model_.history)
        record.push_back({step.slot, step.fromStack, step.underWasFaceUp, step.drawn});
}
