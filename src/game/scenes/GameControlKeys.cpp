// The table as a desktop plays it: keys for the bar's buttons and the stock,
// a focus ring moved among the places and cards with the arrows, Enter to
// pick a card up and put it down, the double-click and the right-click. Each
// ends in the handler a tap would reach, with its sounds, scores and gates.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "framework/Audios/AudioManager.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "game/boards/Bottom.h"
#include "game/boards/FocusRing.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/boards/TipInformationManage.h"
#include "game/datas/GameData.h"
#include "game/helpers/PopupKeys.h"
#include "game/rules/KlondikeHints.h"
#include "game/rules/KlondikeRules.h"
#include "game/rules/PileKind.h"
#include "game/scenes/GameControl.h"

#include <algorithm>
#include <cmath>

namespace {

void PlaySound(const char* name) { Corvane::Audios::AudioManager::GetSound()->Play(name); }

// Gives false for a missing object, an object without a Button, or a press the button refuses.
bool PressButton(engine::GameObject* object)
{
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->Press();
}

// The table itself is one scene; a popup over it makes the count 2.
bool TableUncovered() { return Corvane::ScenesManager::MySceneManager::Get().SceneCount() <= 1; }

} // namespace

void GameControl::ListenToKeys()
{
    // A non-zero id means the listeners are in place; adding them again would handle each key
    // twice.
    if (keyboard_.keyListener != 0)
        return;
    engine::EventSystem& input = GetEngine().Input();
    keyboard_.keyListener = input.AddKeyListener([this](const engine::KeyPress& press) { return OnKey(press); });
    keyboard_.clickListener = input.AddSecondaryClickListener([this](engine::Vec2) { return SendSafeCards(); });
}

void GameControl::StopListeningToKeys()
{
    // The engine may be gone first at shutdown, and then there is nothing to remove the listeners
    // from.
    if (!engine::Engine::Exists())
        return;
    engine::EventSystem& input = GetEngine().Input();
    input.RemoveListener(keyboard_.keyListener);
    input.RemoveListener(keyboard_.clickListener);
}

bool GameControl::OnKey(const engine::KeyPress& press)
{
    if (!TableUncovered()) {
        // Keys go to the popup; the table keeps no focus or held card under it.
        keyboard_.heldSlot = -1;
        for (FocusRing* ring : {keyboard_.ring, keyboard_.heldRing})
            if (ring)
                ring->Hide();
        return PopupKeys::OnKey(press);
    }
    Bottom* bar = BottomBar();
    // Ctrl combinations are all taken here and only Ctrl+Z acts, so Ctrl+N can't fall through to
    // the plain n and press the new-game button.
    if (press.ctrl) {
        if (press.Is('z') && bar)
            PressButton(bar->revoke_Button);
        return true;
    }
    switch (press.key) {
    case engine::Key::Space:
        Btn_ReFlop_Click();
        return true;
    case engine::Key::Left:
    case engine::Key::Right:
    case engine::Key::Up:
    case engine::Key::Down:
        MoveFocus(press.key);
        return true;
    case engine::Key::Enter:
        PressFocused();
        return true;
    case engine::Key::Letter:
        break;
    default:
        return false;
    }
    // A letter counts as taken even if its button refuses the press; h and n are passed on when
    // there is no bar.
    if (press.Is('d'))
        Btn_ReFlop_Click();
    else if (press.Is('h') && bar)
        PressButton(bar->hint_button);
    else if (press.Is('n') && bar)
        PressButton(bar->new_button);
    else
        return false;
    return true;
}

// ---- The focus ------------------------------------------------------------------

std::vector<int> GameControl::PlacesInReadingOrder() const
{
    // Built from the current world rectangles on each call, so the order follows the layout. With
    // a height of 100, middles 40 apart share a row and go by x, while middles 60 apart don't.
    std::vector<int> places;
    for (int stack = 0; stack < KlondikeStacks::kCount; ++stack)
        if (StackAt(stack))
            places.push_back(stack);
    auto at = [this](int stack) { return StackAt(stack)->gameObject()->WorldRect(); };
    // A row holds the places whose middles lie within half a place's height of each other.
    std::stable_sort(places.begin(), places.end(), [&](int a, int b) {
        engine::Rect ra = at(a), rb = at(b);
        if (std::fabs(ra.Center().y - rb.Center().y) > ra.height / 2)
            return ra.Center().y > rb.Center().y; // world y is up: the top row first
        return ra.Center().x < rb.Center().x;
    });
    return places;
}

// Turns a wanted position into one the focus may stand on: -1 for an empty stack, the top card
// outside the tableau or for a negative position, otherwise a value clamped to the face-up run.
// With five cards, the top three face up, the range is 2 to 4: 0 gives 2 and 7 gives 4.
int GameControl::FocusablePosition(int stack, int position) const
{
    const int count = model_.Count(stack);
    if (count == 0)
        return -1;
    if (!KlondikeStacks::IsTableau(stack) || position < 0)
        return count - 1;
    int lowest = count - 1;
    while (lowest > 0 && model_.stacks[stack][lowest - 1].faceUp)
        --lowest;
    return std::clamp(position, lowest, count - 1);
}

// Worked out at each use, because the stored position may be out of range once cards have moved.
int GameControl::FocusedPosition() const { return FocusablePosition(keyboard_.stack, keyboard_.position); }

engine::GameObject* GameControl::FocusedObject() const
{
    int position = FocusedPosition();
    // An empty place is focused itself. The casts give both branches the common type Card*.
    Card* card = position < 0 ? static_cast<Card*>(StackAt(keyboard_.stack))
                              : static_cast<Card*>(PokerAt(model_.stacks[keyboard_.stack][position].slot));
    return card ? card->gameObject() : nullptr;
}

void GameControl::ShowFocus()
{
    if (!keyboard_.ring)
        keyboard_.ring = FocusRing::Make(poker_parent, "FocusRing");
    if (keyboard_.ring)
        keyboard_.ring->Follow(FocusedObject());
    if (!keyboard_.heldRing)
        keyboard_.heldRing = FocusRing::Make(poker_parent, "HeldCardRing");
    if (keyboard_.heldRing) {
        Poker* held = keyboard_.heldSlot >= 0 ? PokerAt(keyboard_.heldSlot) : nullptr;
        if (held)
            keyboard_.heldRing->Follow(held->gameObject());
        else
            keyboard_.heldRing->Hide();
    }
}

void GameControl::MoveFocus(engine::Key key)
{
    // The first arrow only shows where the focus is.
    if (keyboard_.ring && keyboard_.ring->Shown()) {
        const bool vertical = key == engine::Key::Up || key == engine::Key::Down;
        const int step = key == engine::Key::Right || key == engine::Key::Down ? 1 : -1;
        const int position = FocusedPosition();
        // The step stays in the pile only if clamping leaves it unchanged. With a range of 2 to 4,
        // Down from 3 gives 4, but Down from 4 asks for 5, gets 4 back and so goes on to the next
        // row.
        if (vertical && KlondikeStacks::IsTableau(keyboard_.stack) && position >= 0 &&
            FocusablePosition(keyboard_.stack, position + step) == position + step) {
            keyboard_.position = position + step;
        } else if (vertical) {
            FocusNextRow(step);
        } else {
            std::vector<int> places = PlacesInReadingOrder();
            auto at = std::find(places.begin(), places.end(), keyboard_.stack);
            int index = at == places.end() ? 0 : static_cast<int>(at - places.begin());
            int count = static_cast<int>(places.size());
            // A negative remainder stays negative in C++, hence the added count: with 13 places,
            // Left from index 0 gives -1, then 12.
            keyboard_.stack = places[((index + step) % count + count) % count];
            keyboard_.position = -1;
        }
    }
    ShowFocus();
}

void GameControl::FocusNextRow(int step)
{
    engine::Rect from = StackAt(keyboard_.stack)->gameObject()->WorldRect();
    int best = -1;
    float bestDistance = 0;
    for (int stack : PlacesInReadingOrder()) {
        engine::Rect r = StackAt(stack)->gameObject()->WorldRect();
        // Positive in the direction of travel; up to half a height still counts as the same row.
        float dy = (r.Center().y - from.Center().y) * static_cast<float>(-step); // down is -y
        if (dy <= from.height / 2)
            continue;
        // Sideways distance counts double, so a place straight ahead is preferred: 200 ahead
        // scores 200, while 150 ahead and 40 aside scores 230. A tie keeps the first in reading
        // order.
        float distance = dy + 2 * std::fabs(r.Center().x - from.Center().x);
        if (best < 0 || distance < bestDistance) {
            best = stack;
            bestDistance = distance;
        }
    }
    if (best < 0)
        return;
    keyboard_.stack = best;
    // Coming down into a pile lands on its deepest face-up card; going up, on its top.
    keyboard_.position = step > 0 ? 0 : -1;
}

// Enter does one of four things: shows a hidden ring, puts the held card down, acts as a tap on
// the stock, or picks up the focused card. Picking up only notes the slot; the card stays where it
// lies, so letting go needs no move back.
void GameControl::PressFocused()
{
    if (!keyboard_.ring || !keyboard_.ring->Shown()) {
        ShowFocus();
        return;
    }
    if (keyboard_.heldSlot >= 0) {
        PutDownHeldCard();
    } else if (keyboard_.stack == KlondikeStacks::kStock) {
        Btn_ReFlop_Click();
    } else if (int position = FocusedPosition(); position >= 0 && Can_Click_Poker()) {
        Poker* poker = PokerAt(model_.stacks[keyboard_.stack][position].slot);
        if (JudgeIsCanDrag(poker))
            keyboard_.heldSlot = poker->index_at_list;
    }
    ShowFocus();
}

void GameControl::PutDownHeldCard()
{
    Poker* poker = PokerAt(keyboard_.heldSlot);
    const int from = StackOf(poker);
    // Putting the card down on its own pile cancels the hold. The drag test runs again because the
    // table may have changed since the pick-up.
    if (!poker || from < 0 || from == keyboard_.stack || !JudgeIsCanDrag(poker)) {
        keyboard_.heldSlot = -1; // back where it lies
        return;
    }
    if (!Can_Click_Poker())
        return; // still held: cards are flying
    // As a drop of the card on that pile.
    if (JudgePokerCanMoveIndex(poker, keyboard_.stack)) {
        // No other call here moves the card, so JudgePokerCanMoveIndex has done it by the time it
        // returns true. What is left is to end the hold, focus the pile's top card and test for
        // the win.
        keyboard_.heldSlot = -1;
        keyboard_.position = -1;
        PlaySound("Audio/cardoff");
        if (tipInformationManager)
            tipInformationManager->SetGameStep();
        JudgeGameWinAfterMove();
    } else {
        // The card stays held after a refusal, so another pile can be tried.
        PlaySound("Audio/cardon");
        poker->ShakePoker();
    }
}

// True tells BaseBackPress that the press is used up. ShowFocus hides the held ring once heldSlot
// is -1.
bool GameControl::CancelKeyboardPickUp()
{
    if (keyboard_.heldSlot < 0)
        return false;
    keyboard_.heldSlot = -1;
    ShowFocus();
    return true;
}

// ---- Double-click and right-click ----------------------------------------------------

bool GameControl::SendToFoundation(Poker* poker)
{
    // A foundation's card is up already: an ace would only change places with an empty foundation.
    if (!Can_Click_Poker() || !JudgeIsCanDrag(poker) || KlondikeStacks::IsFoundation(StackOf(poker)))
        return false;
    // The first foundation that accepts gets the card; as in PutDownHeldCard, the call that tests
    // also moves.
    for (int foundation = 0; foundation < KlondikeStacks::kFoundationCount; ++foundation)
        if (JudgePokerCanMoveIndex(poker, foundation)) {
            PlaySound("Audio/cardoff");
            if (tipInformationManager)
                tipInformationManager->SetGameStep();
            JudgeGameWinAfterMove();
            return true;
        }
    return false;
}

bool GameControl::SendSafeCards()
{
    if (!TableUncovered() || sendingSafeCards_ || !Can_Click_Poker())
        return false;
    // Keeps a second run from starting until the routine clears it after its loop.
    sendingSafeCards_ = true;
    // self is a parameter and not a capture: parameters are copied into the coroutine, while the
    // lambda is a temporary that is gone once the routine has first been suspended.
    StartRoutine([](GameControl* self) -> engine::Routine {
        while (true) {
            // One card at a time: each lands before the next is chosen, on the table it left.
            co_await engine::WaitUntil([self] { return self->move_Count <= 0 && !self->AnyCardTurning(); });
            // A fresh snapshot each round, since the card just sent may make another one safe to
            // send.
            std::optional<FoundationSend> send = KlondikeHints::NextSafeSend(self->Snapshot(), self->model_.drawType);
            if (!send || !self->SendToFoundation(self->PokerAt(send->slot)))
                break;
        }
        self->sendingSafeCards_ = false;
    }(this));
    return true;
}

bool GameControl::AnyCardTurning() const
{
    return std::any_of(poker_List.begin(), poker_List.end(), [](const Poker* p) { return p && p->isFliping; });
}
