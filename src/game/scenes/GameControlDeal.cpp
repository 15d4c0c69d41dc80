// The deal: every card into the stock, then 28 flights to the piles, the
// piles fan out and their top cards turn.
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenOps.h"
#include "framework/Audios/AudioManager.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/datas/GameData.h"
#include "game/helpers/GameHelper.h"
#include "game/rules/KlondikeRules.h"
#include "game/scenes/GameControl.h"

// Lays the 52 cards out as one chain on stack 5, then flies the dealt ones to piles 6 to 12. The
// links between cards change at once and the pictures follow by tween, so each card is placed by
// links that are already up to date. Control passes on by completion: the landing of the last slot
// dealt starts the fan-out, and the turn of pile 12's top card ends in OnDealLanded.
void GameControl::Set_Poker_Init_State()
{
    Poker_Stack* stock = StackAt(5);
    if (!stock || poker_List.size() != 52)
        return;
    stock->child_index = 0;
    for (int i = 0; i < 52; ++i) {
        Poker* poker = poker_List[i];
        poker->parent_index = i == 0 ? kNone : i - 1;
        poker->child_index = i == 51 ? kNone : i + 1;
        poker->current_Stack_index_i = 5;
        engine::GameObject* under = i == 0 ? stock->gameObject() : poker_List[i - 1]->gameObject();
        AttachUnder(poker->gameObject(), under, {0, 0});
        poker->isFace = false;
        poker->SetBlack_Texture();
    }
}

void GameControl::DealEffect()
{
    Corvane::Audios::AudioManager::GetSound()->Play("Audio/deal");
    // From the top of the chain down, so the card leaving has no other card on it.
    for (int slot = 51; slot >= KlondikeRules::kStockSlots; --slot)
        DealEffectAssist(slot, KlondikeRules::DealStackOfSlot(slot));
}

void GameControl::DealEffectAssist(int index, int index_i)
{
    Poker* poker = PokerAt(index);
    Card* target = GetLast_Child_Obj(index_i);
    if (!poker || !target)
        return;
    if (Card* under = CardUnder(poker))
        under->child_index = kNone;
    poker->parent_index = dynamic_cast<Poker_Stack*>(target) ? kNone : target->index_at_list;
    poker->child_index = kNone;
    poker->current_Stack_index_i = index_i;
    // Linked before the flight starts: the next card for this pile must find this one as the last
    // child.
    target->child_index = poker->index_at_list;

    engine::GameObject* card = poker->gameObject();
    LiftToPokerParent(card);
    engine::GameObject* targetObject = target->gameObject();
    // In the cards' own layer, so a window that changes shape during the deal
    // (the layout scaled to fit it) moves the destination with the layout.
    engine::Vec2 to = poker_parent->InverseTransformPoint(StackAt(index_i)->gameObject()->Position());
    engine::DOLocalMove(card, to, 0.5f).OnComplete([this, card, targetObject, index] {
        AttachUnder(card, targetObject, {0, 0});
        // All flights start together and last 0.5 s; this slot is the last one started, so its
        // landing stands for the whole deal.
        if (index == KlondikeRules::kStockSlots)
            DealDownMoveEffect();
    });
}

void GameControl::DealDownMoveEffect()
{
    for (int pile = 6; pile <= 12; ++pile) {
        Poker_Stack* stack = StackAt(pile);
        int count = GetPoker_Child_Count(stack);
        for (int i = 0; i < count; ++i) {
            Poker* poker = GetPoker_Child_Obj(stack, i);
            engine::GameObject* card = poker->gameObject();
            bool top = i == count - 1;
            // The offset is relative to the card below, so it adds up: a pile's third card rests
            // two offsets from its stack.
            engine::Vec2 rest =
                i == 0 ? engine::Vec2{0, 0} : engine::Vec2{0, GameHelper::Move_Region_Vertical_Beimian_Offset};
            auto sequence = engine::NewSequence();
            sequence.Append(engine::DOLocalMove(card, rest, 0.5f));
            if (top) {
                poker->isFace = true;
                sequence.Append(engine::DOScaleX(card, 0.0f, 0.2f).OnComplete([poker] { poker->SetFace_Texture(); }));
                sequence.Append(engine::DOScaleX(card, 1.0f, 0.1f));
                // Each top card takes 0.5 + 0.2 + 0.1 = 0.8 s, so one pile can report for all
                // seven.
                if (pile == 12)
                    sequence.OnComplete([this] { OnDealLanded(); }).SetTarget(this);
            }
        }
    }
}
