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

void GameControl::RecordCurrentStep(Poker* poker, int old_index, bool isFace, bool isClickReFlop, int fanPaiNumber)
{
    RecordStep entry;
    entry.old_parent_is_face = true;
    if (isClickReFlop) {
        entry.poker_index = 52;
    } else {
        entry.poker_index = poker ? poker->index_at_list : 0;
        entry.old_parent_is_face = isFace;
        entry.FanPaiNumber = fanPaiNumber;
        entry.poker_move_old_index = old_index;
    }
    GameData::Get().recordStep.push_back(entry);
    if (!(Auto_Win_Button && Auto_Win_Button->ActiveSelf()))
        SetRevokeInteractable(true);
    SaveAfterStep();
}

void GameControl::Revoke()
{
    // Stock taps still waiting count as cards in flight: the undo must not overtake them.
    if (move_Count > 0 || queuedStockTaps > 0 || GameData::Get().gameState != GameState::Gaming)
        return;
    RevorkCurrentStep();
}

void GameControl::SetPoker_AllChild_isFace(Poker* poker)
{
    for (int guard = 0; poker && guard <= 52; poker = PokerAt(poker->child_index), ++guard) {
        poker->isFace = false;
        poker->SetBlack_Texture();
    }
}

void GameControl::RevorkCurrentStep()
{
    GameData& game = GameData::Get();
    if (game.recordStep.empty())
        return;
    std::optional<GameChange> change = model_.Undo();
    if (!change)
        return;
    Corvane::Audios::AudioManager::GetSound()->Play("Audio/cardoff");
    if (tipInformationManager)
        tipInformationManager->SetGameStep();
    AddScore(change->points);
    AddDollars(change->dollars);
    RecordStep e = game.recordStep.back();
    if (e.poker_index == 52) {
        // A recycle: the stock goes back to the waste, its top card first.
        for (int guard = 0; CountInStack(5) > 0 && guard < 52; ++guard) {
            auto* top = dynamic_cast<Poker*>(GetLast_Child_Obj(5));
            Card* wasteTop = GetLast_Child_Obj(4);
            SetPokerIndex(top, 4);
            AttachUnder(top->gameObject(), wasteTop->gameObject(), {0, 0});
            top->isFace = true;
            top->SetFace_Texture();
        }
        Set4_Region_Postion(true);
        if (game.gameType == GameType::Vegas_Game)
            ++game.ThreePokerClickFlopCount;
    } else if (e.poker_move_old_index == 5) {
        Poker* p = PokerAt(e.poker_index);
        if (p) {
            int k = GetPoker_Child_Count(p);
            SetPoker_AllChild_isFace(p);
            Card* target = GetLast_Child_Obj(5);
            if (k == 0) {
                Poker_Move(p, target, true);
                Set4_Region_Postion(true);
            } else if (k == 1 || k == 2) {
                // The cards of one draw go back as a packet, in their stock order.
                Poker* q = PokerAt(p->child_index);
                Poker* r = k == 2 ? PokerAt(q->child_index) : nullptr;
                Poker* head = r ? r : q;
                LiftToPokerParent(head->gameObject());
                if (r)
                    AttachUnder(q->gameObject(), r->gameObject(), {0, 0});
                AttachUnder(p->gameObject(), q->gameObject(), {0, 0});
                if (r)
                    SetPokerIndex(r, 5);
                SetPokerIndex(q, 5);
                SetPokerIndex(p, 5);
                ++move_Count;
                engine::GameObject* headObject = head->gameObject();
                engine::GameObject* targetObject = target->gameObject();
                engine::DOMove(headObject, targetObject->Position(), GameHelper::game_poker_move_speed)
                    .OnComplete([this, headObject, targetObject] {
                        --move_Count;
                        AttachUnder(headObject, targetObject, targetObject->InverseTransformPoint(headObject->Position()));
                    });
                Set4_Region_Postion(true);
            } else {
                Set4_Region_Postion(true);
            }
        }
    } else {
        Card* destination = GetLast_Child_Obj(e.poker_move_old_index);
        if (!e.old_parent_is_face)
            if (auto* under = dynamic_cast<Poker*>(destination)) {
                under->isFace = false;
                under->SetBlack_Texture();
            }
        if (Poker* p = PokerAt(e.poker_index); p && destination)
            Poker_Move(p, destination, true);
    }
    game.recordStep.pop_back();
    if (game.recordStep.empty())
        SetRevokeInteractable(false);
    Set_ReFlop_Texture();
    SaveAfterStep();
}
