#include "solver/Deal.h"

namespace solver {

std::string FormatDeal(const Deal& deal)
{
    std::string out;
    out.reserve(160);
    for (int i = 0; i < 52; ++i) {
        if (i > 0)
            out += ',';
        out += std::to_string(deal[i]);
    }
    return out;
}

int PileSlot(int pile, int depth)
{
    // Pile p gets slots 51 - p(p+1)/2 downwards, the first dealt at the bottom.
    return 51 - pile * (pile + 1) / 2 - depth;
}

int StockSlot(int order) { return 23 - order; }

} // namespace solver
