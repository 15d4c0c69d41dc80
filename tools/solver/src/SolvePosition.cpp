#include "solver/Position.h"
#include "solver/Solver.h"

namespace solver {

std::optional<Position> Position::FromTable(const Table& table)
{
    Position out;
    SearchState& s = out.state;
    std::uint64_t seen = 0;
    auto take = [&seen](int card) {
        if (card < 0 || card >= kCardCount || (seen >> card & 1))
            return false;
        seen |= 1ULL << card;
        return true;
    };
    for (int p = 0; p < kPileCount; ++p) {
        const std::vector<int>& cards = table.piles[p];
        const int down = table.faceDown[p];
        // The key names a pile's face-down cards by the pile and their count,
        // which holds only while they are the ones it was dealt.
        if (down < 0 || down > p || static_cast<int>(cards.size()) > SearchState::kMaxPile)
            return std::nullopt;
        if (down > 0 && static_cast<int>(cards.size()) == down)
            return std::nullopt;
        for (std::size_t d = 0; d < cards.size(); ++d) {
            if (!take(cards[d]))
                return std::nullopt;
            // Face-up cards form a run, as play leaves them: that bounds a pile to its
            // face-down cards and thirteen, which the search's fixed piles hold.
            if (static_cast<int>(d) > down && !FitsOnPile(cards[d], cards[d - 1]))
                return std::nullopt;
            s.pile[p][d] = static_cast<std::uint8_t>(cards[d]);
            if (static_cast<int>(d) >= down)
                s.faceUpMask |= 1ULL << cards[d];
        }
        s.len[p] = static_cast<std::uint8_t>(cards.size());
        s.down[p] = static_cast<std::uint8_t>(down);
        s.downTotal = static_cast<std::uint8_t>(s.downTotal + down);
    }
    std::vector<int> talon = table.waste;
    talon.insert(talon.end(), table.stock.begin(), table.stock.end());
    if (talon.size() > static_cast<std::size_t>(kStockSize))
        return std::nullopt;
    for (std::size_t i = 0; i < talon.size(); ++i) {
        if (!take(talon[i]))
            return std::nullopt;
        out.stockCards[i] = static_cast<std::uint8_t>(talon[i]);
        s.talon[i] = static_cast<std::uint8_t>(i);
        s.talonMask |= 1ULL << talon[i];
        s.stockBits |= 1u << i;
    }
    s.talonLen = static_cast<std::uint8_t>(talon.size());
    s.pos = static_cast<std::uint8_t>(table.waste.size());
    // What is left is up: each suit from its ace without a gap.
    for (int suit = 0; suit < 4; ++suit) {
        int rank = 0;
        while (rank < 13 && !(seen >> CardOf(suit, rank + 1) & 1))
            ++rank;
        for (int r = rank + 1; r <= 13; ++r)
            if (!(seen >> CardOf(suit, r) & 1))
                return std::nullopt;
        s.found[suit] = static_cast<std::uint8_t>(rank);
    }
    s.RefreshCodes();
    return out;
}

SolveResult Solver::SolvePosition(const Position& position)
{
    stockCards_ = position.stockCards;
    return SolveFrom(position.state);
}

} // namespace solver
