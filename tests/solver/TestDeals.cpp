/*
 * Turns a layout written with card names into a full deal of 52 different cards. The named cards
 * are placed first, and the open slots then take the unused cards in index order, so the same
 * description gives the same deal. Bad names and repeated cards throw std::invalid_argument.
 */
#include "TestDeals.h"

#include <stdexcept>

namespace solver::test {

int CardFromName(const std::string& name)
{
    static const std::string kRanks = "A23456789TJQK";
    static const std::string kSuits = "SHCD";
    if (name.size() != 2)
        throw std::invalid_argument(name);
    auto rank = kRanks.find(name[0]);
    auto suit = kSuits.find(name[1]);
    if (rank == std::string::npos || suit == std::string::npos)
        throw std::invalid_argument(name);
    // Cards are numbered suit by suit: "2H" has rank 1 in suit 1, which gives 1 * 13 + 1 = 14.
    return static_cast<int>(suit * 13 + rank);
}

Deal MakeDeal(const std::vector<std::vector<std::string>>& piles, const std::vector<std::string>& stock)
{
    int slots[52];
    bool used[52] = {};
    // Open slots need -1, because 0 is a card, the ace of spades.
    for (int& s : slots)
        s = -1;
    auto place = [&](int slot, const std::string& name) {
        if (name == "?")
            return;
        int card = CardFromName(name);
        if (used[card])
            throw std::invalid_argument("card twice: " + name);
        used[card] = true;
        slots[slot] = card;
    };
    for (std::size_t p = 0; p < piles.size(); ++p) {
        for (std::size_t d = 0; d < piles[p].size(); ++d)
            place(PileSlot(static_cast<int>(p), static_cast<int>(d)), piles[p][d]);
    }
    for (std::size_t k = 0; k < stock.size(); ++k)
        place(StockSlot(static_cast<int>(k)), stock[k]);
    int next = 0;
    Deal deal{};
    for (int slot = 0; slot < 52; ++slot) {
        if (slots[slot] < 0) {
            // The search stays below 52: while a slot is open, at least one card is unused.
            while (used[next])
                ++next;
            used[next] = true;
            slots[slot] = next;
        }
        deal[slot] = static_cast<std::uint8_t>(slots[slot]);
    }
    return deal;
}

} // namespace solver::test
