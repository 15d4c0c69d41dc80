#include "solver/SearchState.h"

#include <algorithm>

namespace solver {

SearchState SearchState::FromDeal(const Deal& deal)
{
    SearchState s;
    for (int p = 0; p < kPileCount; ++p) {
        for (int d = 0; d <= p; ++d)
            s.pile[p][d] = deal[PileSlot(p, d)];
        s.len[p] = static_cast<std::uint8_t>(p + 1);
        s.down[p] = static_cast<std::uint8_t>(p);
        s.downTotal = static_cast<std::uint8_t>(s.downTotal + p);
        s.faceUpMask |= 1ULL << s.pile[p][p];
    }
    for (int i = 0; i < kStockSize; ++i) {
        s.talon[i] = static_cast<std::uint8_t>(i);
        s.talonMask |= 1ULL << deal[StockSlot(i)];
    }
    s.stockBits = (1u << kStockSize) - 1;
    s.talonLen = kStockSize;
    for (int p = 0; p < kPileCount; ++p)
        s.codes[p] = s.PileCode(p);
    return s;
}

void SearchState::PopPile(int p, int count)
{
    len[p] = static_cast<std::uint8_t>(len[p] - count);
    if (len[p] == down[p] && down[p] > 0) {
        --down[p];
        --downTotal;
        faceUpMask |= 1ULL << pile[p][len[p] - 1];
    }
}

void SearchState::RemoveTalonAt(int index)
{
    stockBits &= ~(1u << talon[index]);
    for (int i = index; i + 1 < talonLen; ++i)
        talon[i] = talon[i + 1];
    --talonLen;
    pos = static_cast<std::uint8_t>(index);
}

void SearchState::Apply(const MacroMove& m, const std::array<std::uint8_t, kStockSize>& stockCards)
{
    switch (m.kind) {
    case MacroKind::kPileToFoundation: {
        int card = pile[m.from][len[m.from] - 1];
        ++found[SuitOf(card)];
        faceUpMask &= ~(1ULL << card);
        PopPile(m.from, 1);
        codes[m.from] = PileCode(m.from);
        return;
    }
    case MacroKind::kPileToPile: {
        int start = len[m.from] - m.count;
        for (int i = 0; i < m.count; ++i)
            pile[m.to][len[m.to] + i] = pile[m.from][start + i];
        len[m.to] = static_cast<std::uint8_t>(len[m.to] + m.count);
        PopPile(m.from, m.count);
        codes[m.from] = PileCode(m.from);
        codes[m.to] = PileCode(m.to);
        return;
    }
    case MacroKind::kTalonToFoundation: {
        int card = stockCards[talon[m.talonPos - 1]];
        ++found[SuitOf(card)];
        talonMask &= ~(1ULL << card);
        RemoveTalonAt(m.talonPos - 1);
        return;
    }
    case MacroKind::kTalonToPile: {
        int card = stockCards[talon[m.talonPos - 1]];
        pile[m.to][len[m.to]++] = static_cast<std::uint8_t>(card);
        faceUpMask |= 1ULL << card;
        talonMask &= ~(1ULL << card);
        RemoveTalonAt(m.talonPos - 1);
        codes[m.to] = PileCode(m.to);
        return;
    }
    case MacroKind::kFoundationToPile: {
        int card = CardOf(m.from, found[m.from]);
        --found[m.from];
        pile[m.to][len[m.to]++] = static_cast<std::uint8_t>(card);
        faceUpMask |= 1ULL << card;
        codes[m.to] = PileCode(m.to);
        return;
    }
    }
}

namespace {

// Offset of each base card in the run codes: a run on a base of rank r has
// 1..r cards and one suit bit per card after the base, 2^r - 1 forms in all,
// so every run of all 52 bases fits in 16 bits (65,476 forms, 0 = empty).
struct RunOffsets {
    std::array<std::uint32_t, kCardCount> at{};
    constexpr RunOffsets()
    {
        std::uint32_t next = 0;
        for (int c = 0; c < kCardCount; ++c) {
            at[c] = next;
            next += (1u << RankOf(c)) - 1;
        }
    }
};
constexpr RunOffsets kRunOffsets;
static_assert(kRunOffsets.at[kCardCount - 1] + (1u << 13) - 1 < (1u << 16));

} // namespace

// 21 bits: [face-down form:5][run form:16]. The face-down cards are known from
// the pile of origin and their count (21 forms with at least one card); a
// face-up run from its base card and, for each later card, which of the two
// suits of its colour it has. A pile without face-down cards has no origin, so
// such piles compare equal wherever they stand.
std::uint32_t SearchState::PileCode(int p) const
{
    if (len[p] == 0)
        return 0;
    int d = down[p];
    std::uint32_t hidden = d ? static_cast<std::uint32_t>(p * (p - 1) / 2 + d) : 0u;
    std::uint32_t run = static_cast<std::uint32_t>(len[p] - d);
    std::uint32_t form = 1u << (run - 1);
    for (std::uint32_t k = 1; k < run; ++k)
        form |= static_cast<std::uint32_t>(SuitOf(pile[p][d + k]) >> 1) << (k - 1);
    return hidden << 16 | (kRunOffsets.at[pile[p][d]] + form);
}

StateKey SearchState::Key() const
{
    std::array<std::uint32_t, kPileCount> sorted = codes;
    // Sorting network for seven.
    auto cs = [&](int a, int b) {
        std::uint32_t x = sorted[a], y = sorted[b];
        sorted[a] = std::min(x, y);
        sorted[b] = std::max(x, y);
    };
    cs(0, 6), cs(2, 3), cs(4, 5);
    cs(0, 2), cs(1, 4), cs(3, 6);
    cs(0, 1), cs(2, 5), cs(3, 4);
    cs(1, 2), cs(4, 6);
    cs(2, 3), cs(4, 5);
    cs(1, 2), cs(3, 4), cs(5, 6);
    const std::uint32_t mask = stockBits;
    StateKey key;
    auto w = [&](int i) { return static_cast<std::uint64_t>(sorted[i]); };
    key.words[0] = w(0) | w(1) << 21 | w(2) << 42;
    key.words[1] = w(3) | w(4) << 21 | w(5) << 42;
    key.words[2] = w(6) | static_cast<std::uint64_t>(mask) << 21;
    return key;
}

// The turned count matters only through the cards the draws can reach. In
// draw one that is every card. Otherwise a count that is a multiple of the
// draw, or the whole talon, reaches the same cards as a fresh pass after a
// recycle, so those share 0; the others are numbered 1..16 in order.
int SearchState::TurnedIndex(int drawCount) const
{
    if (drawCount == 1 || pos % 3 == 0 || pos == talonLen)
        return 0;
    return pos - pos / 3;
}

} // namespace solver
