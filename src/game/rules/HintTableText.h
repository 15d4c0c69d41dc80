#pragma once
// A table snapshot written as short text, for tests, benchmarks and the debug
// console. Stacks are separated by ';' and named F0 to F3, W (waste),
// S (stock) and P6 to P12; cards are listed bottom first. A card is a rank
// (A 2 .. 9 T J Q K, or 10) and a suit (s h c d), then '*' when it lies face
// down, then '@' and its slot when the slot differs from the card's index.
// Stock cards are always face down; stacks left out are empty.
//
//   HintTable table = HintTableText::Parse("F0: As ; P6: 5h* 4s ; W: Kd@7 ; S: 2c 9h");
//   HintTableText::Format(table);   // the same text back, empty stacks left out
#include "game/rules/HintTable.h"

#include <string>
#include <string_view>

class HintTableText {
public:
    // Throws std::invalid_argument naming the fault: an unknown stack or card,
    // a stack named twice, or a card or slot given twice.
    static HintTable Parse(std::string_view text);
    static std::string Format(const HintTable& table);
    // "Ks"; a ten is written "Th".
    static std::string CardName(int card);
    // The card index of a name such as "Ks" or "10h"; throws std::invalid_argument.
    static int CardOfName(std::string_view name);
};
