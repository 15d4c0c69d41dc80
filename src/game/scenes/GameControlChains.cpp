// Chain queries and relinking: everything here follows the links, never the
// screen hierarchy.
#include "engine/core/GameObject.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/scenes/GameControl.h"

// Slots run from 0 to 51, so kNone (52) falls outside the list and gives null. The chain walks
// below rely on this to end.
Poker* GameControl::PokerAt(int slot) const
{
    return slot >= 0 && slot < static_cast<int>(poker_List.size()) ? poker_List[slot] : nullptr;
}

Poker_Stack* GameControl::StackAt(int stack) const
{
    return stack >= 0 && stack < static_cast<int>(poker_Stack_List.size()) ? poker_Stack_List[stack] : nullptr;
}

Card* GameControl::CardAt(int slotOrStack, bool isStack) const
{
    return isStack ? static_cast<Card*>(StackAt(slotOrStack)) : static_cast<Card*>(PokerAt(slotOrStack));
}

// A bottom card has no parent slot, so its stack object is found through its stack index. Ask
// before changing that index, or the answer is the wrong stack.
Card* GameControl::CardUnder(const Poker* poker) const
{
    if (poker->parent_index == kNone)
        return StackAt(poker->current_Stack_index_i);
    return PokerAt(poker->parent_index);
}

// Counts the cards on obj, not obj itself: a stack of three gives 3, its bottom card 2, null 0.
int GameControl::GetPoker_Child_Count(const Card* obj) const
{
    int count = 0;
    // The bound guards a damaged chain from looping.
    for (Poker* c = obj ? PokerAt(obj->child_index) : nullptr; c && count <= 52; c = PokerAt(c->child_index))
        ++count;
    return count;
}

// Index 0 is the card directly on obj; an index past the end gives null.
Poker* GameControl::GetPoker_Child_Obj(const Card* obj, int index) const
{
    Poker* c = obj ? PokerAt(obj->child_index) : nullptr;
    for (int i = 0; i < index && c; ++i)
        c = PokerAt(c->child_index);
    return c;
}

// Returns obj itself when nothing lies on it, so an empty stack yields its stack object. Callers
// tell the two apart with dynamic_cast before setting a parent slot.
Card* GameControl::GetLast_Child_Obj(Card* obj) const
{
    Card* at = obj;
    for (int guard = 0; at && at->child_index != kNone && guard <= 52; ++guard) {
        Poker* next = PokerAt(at->child_index);
        if (!next)
            break;
        at = next;
    }
    return at;
}

Card* GameControl::GetLast_Child_Obj(int stack) const { return GetLast_Child_Obj(StackAt(stack)); }

Poker* GameControl::GetFirst_Face_Poker_Obj(const Card* obj) const
{
    int guard = 0;
    for (Poker* c = obj ? PokerAt(obj->child_index) : nullptr; c && guard <= 52; c = PokerAt(c->child_index), ++guard)
        if (c->isFace)
            return c;
    return nullptr;
}

// Counts the face-down cards and the first face-up one after them: two down and one up give 3.
// With no face-up card it is the whole count, as the last card ends the walk.
int GameControl::GetPoker_Child_BK_Count(const Card* obj) const
{
    Poker* c = obj ? PokerAt(obj->child_index) : nullptr;
    if (!c)
        return 0;
    int count = 1;
    for (int guard = 0; c && !c->isFace && c->child_index != kNone && guard <= 52; ++guard) {
        ++count;
        c = PokerAt(c->child_index);
    }
    return count;
}

int GameControl::CountInStack(int stack) const { return GetPoker_Child_Count(StackAt(stack)); }

// Detaches first, so a move within the same stack does not find the card itself as the top. The
// cards on it come along, as its own child link stays. Only links change; the screen is the
// caller's job.
void GameControl::SetPokerIndex(Poker* poker, int toIndex)
{
    if (Card* under = CardUnder(poker); under && under->child_index == poker->index_at_list)
        under->child_index = kNone;
    Card* top = GetLast_Child_Obj(toIndex);
    if (!top)
        return;
    top->child_index = poker->index_at_list;
    poker->parent_index = dynamic_cast<Poker_Stack*>(top) ? kNone : top->index_at_list;
    SetObject_AllChild_StackIndex(poker, toIndex);
}

// Includes obj itself, so the bound leaves room for a stack and its 52 cards.
void GameControl::SetObject_AllChild_StackIndex(Card* obj, int index_i)
{
    int guard = 0;
    for (Card* c = obj; c && guard <= 53; c = PokerAt(c->child_index), ++guard)
        c->current_Stack_index_i = index_i;
}

void GameControl::LiftToPokerParent(engine::GameObject* card)
{
    if (!poker_parent)
        return;
    card->SetParent(poker_parent, /*worldPositionStays=*/true);
    card->SetLocalScale({1, 1});
    card->SetLocalRotation(0);
}

// The old world place is dropped; local is measured from the card or stack underneath.
void GameControl::AttachUnder(engine::GameObject* card, engine::GameObject* under, engine::Vec2 local)
{
    card->SetParent(under, /*worldPositionStays=*/false);
    card->SetLocalScale({1, 1});
    card->SetLocalRotation(0);
    card->SetLocalPosition(local);
}
