#pragma once
// One stack of the hint searches' table snapshot, bottom first, in a fixed
// array: filling and copying a snapshot never touches the heap.
//
//   HintStack pile;
//   pile.Push({.card = 12, .slot = 40, .faceUp = true});
//   pile.Top().slot;   // 40
#include <array>

struct HintCard {
    int card = 0; // identity 0..51, as KlondikeCard reads it
    int slot = 0; // the table's card object 0..51; hints name cards by it
    bool faceUp = false;

    bool operator==(const HintCard&) const = default;
};

class HintStack {
public:
    // A table holds 52 cards in all, so no stack can hold more.
    static constexpr int kCapacity = 52;

    // False (and nothing changes) when the stack is full.
    bool Push(HintCard card)
    {
        if (count_ == kCapacity)
            return false;
        cards_[count_++] = card;
        return true;
    }
    void Clear() { count_ = 0; }
    int Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // 0 = bottom. Only for 0 to Count() - 1.
    const HintCard& operator[](int position) const { return cards_[position]; }
    // Only when not empty.
    const HintCard& Top() const { return cards_[count_ - 1]; }
    // Takes out the card at `position`; the cards on it move down one place.
    HintCard RemoveAt(int position)
    {
        HintCard taken = cards_[position];
        for (int i = position + 1; i < count_; ++i)
            cards_[i - 1] = cards_[i];
        --count_;
        return taken;
    }

    const HintCard* begin() const { return cards_.data(); }
    const HintCard* end() const { return cards_.data() + count_; }

private:
    std::array<HintCard, kCapacity> cards_{};
    int count_ = 0;
};
