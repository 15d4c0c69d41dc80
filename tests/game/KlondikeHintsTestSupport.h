#pragma once
// Shared helpers of the hint tests: tables from text and readable hints.
#include "game/rules/HintTableText.h"
#include "game/rules/KlondikeHints.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

inline void PrintTo(const Poker_Hint& hint, std::ostream* out)
{
    switch (hint.hint_type) {
    case Hint_Type::Normal_Hint:
        *out << "slot " << hint.poker_index << " (" << HintTableText::CardName(hint.poker_index) << ") -> "
             << hint.poker_stack_index;
        return;
    case Hint_Type::Last_5__Hint:
        *out << "draw";
        return;
    case Hint_Type::Stack_5_Hint:
        *out << "recycle";
        return;
    }
}

namespace hinttest {

inline HintTable Table(std::string_view text) { return HintTableText::Parse(text); }

// A move hint for a card whose slot is its own index (the text's default).
inline Poker_Hint Move(std::string_view card, int stack)
{
    return {HintTableText::CardOfName(card), stack, Hint_Type::Normal_Hint};
}

inline const Poker_Hint kDraw{0, 0, Hint_Type::Last_5__Hint};
inline const Poker_Hint kRecycle{0, 0, Hint_Type::Stack_5_Hint};

} // namespace hinttest
