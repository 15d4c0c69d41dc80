#pragma once
// The search's compact position. The stock and waste are kept as one talon:
// the cards still there in draw order, with `pos` of them turned (the waste is
// talon[0..pos), its top talon[pos-1]). Talon entries are stock-order numbers
// (0 = first drawn), so the key can say which stock cards remain as a bit mask.
#include <array>
#include <cstdint>

#include "solver/Card.h"
#include "solver/Deal.h"

namespace solver {

enum class MacroKind : std::uint8_t {
    kPileToFoundation,
    kPileToPile,
    kTalonToFoundation,
    kTalonToPile,
    kFoundationToPile,
};

// One search step. Talon steps name `talonPos`, the waste size at which the
// card is the waste's top; the draws and recycles to get there are implied.
// No member initialisers: the move generator fills a large scratch list of them.
struct MacroMove {
    MacroKind kind;
    std::uint8_t from;  // pile, or suit for kFoundationToPile
    std::uint8_t to;    // pile, unused for foundation targets
    std::uint8_t count; // cards moved between piles
    std::uint8_t talonPos;
};

// Seven sorted 21-bit pile codes and the remaining stock cards as a mask
// (171 bits). The foundations need no bits: every card not in a pile or the
// talon is up. The turned count is kept apart (TurnedIndex), so the visited
// set can hold every turned count seen for one layout in the top bits.
struct StateKey {
    std::array<std::uint64_t, 3> words{};
    bool operator==(const StateKey& o) const
    {
        return ((words[0] ^ o.words[0]) | (words[1] ^ o.words[1]) | (words[2] ^ o.words[2])) == 0;
    }
};

class SearchState {
public:
    static constexpr int kMaxPile = 20;

    static SearchState FromDeal(const Deal& deal);

    void Apply(const MacroMove& move, const std::array<std::uint8_t, kStockSize>& stockCards);
    StateKey Key() const;
    // 0, or 1..16 for a turned count that reaches more than a fresh pass (draw three).
    int TurnedIndex(int drawCount) const;
    int FoundationTotal() const { return found[0] + found[1] + found[2] + found[3]; }
    bool Won() const { return FoundationTotal() == kCardCount; }
    int FaceDownTotal() const { return downTotal; }
    int Top(int p) const { return len[p] ? pile[p][len[p] - 1] : -1; }
    bool CanTakeToFoundation(int card) const { return found[SuitOf(card)] + 1 == RankOf(card); }
    // Bit per card that can go up next (the card after each foundation's top).
    std::uint64_t NextUp() const
    {
        std::uint64_t m = 0;
        for (int suit = 0; suit < 4; ++suit)
            m |= static_cast<std::uint64_t>(found[suit] < 13) << (suit * 13 + found[suit]);
        return m;
    }
    void RemoveTalonAt(int index);
    // Recomputes every pile's code, for a position laid out by hand.
    void RefreshCodes()
    {
        for (int p = 0; p < kPileCount; ++p)
            codes[p] = PileCode(p);
    }

    std::array<std::array<std::uint8_t, kMaxPile>, kPileCount> pile{};
    std::array<std::uint8_t, kPileCount> len{};
    std::array<std::uint8_t, kPileCount> down{};
    std::array<std::uint8_t, 4> found{};
    std::array<std::uint8_t, kStockSize> talon{};
    std::uint8_t talonLen = 0;
    std::uint8_t pos = 0;
    std::uint8_t downTotal = 0;
    std::uint64_t talonMask = 0;                   // bit per card index still in the talon
    std::uint32_t stockBits = 0;                   // bit per stock-order number still in the talon
    std::uint64_t faceUpMask = 0;                  // bit per card face up in a pile
    std::array<std::uint32_t, kPileCount> codes{}; // PileCode of each pile, kept up to date

private:
    void PopPile(int p, int count);
    std::uint32_t PileCode(int p) const;
};

} // namespace solver
