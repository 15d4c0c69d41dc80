/*
 * Checks a saved table in two passes and reports the first problem found. The first pass tests
 * each card's own fields; the second walks the 13 piles and relies on those ranges when it uses
 * links as indexes.
 */
#include "game/scenes/SavedTableCheck.h"

#include <array>

std::optional<std::string> SavedTableCheck::Problem(const std::vector<PokerIndex>& list)
{
    if (list.size() != 65)
        return "not 65 entries";
    // Fifty-two values in range with no repeat must be a permutation, so no count is needed.
    std::array<bool, 52> seenIndex{};
    for (int slot = 0; slot < 52; ++slot) {
        const PokerIndex& e = list[slot];
        if (e.poker_index < 0 || e.poker_index > 51 || seenIndex[e.poker_index])
            return "card indexes are not a permutation of 0 to 51";
        seenIndex[e.poker_index] = true;
        if (e.poker_current_index < 0 || e.poker_current_index > 12)
            return "card " + std::to_string(slot) + " names no stack";
        if (e.poker_child_index < 0 || e.poker_child_index > 52 || e.poker_parent_index < 0 ||
            e.poker_parent_index > 52)
            return "card " + std::to_string(slot) + " has a link out of range";
    }
    std::array<bool, 52> visited{};
    int total = 0;
    for (int stack = 0; stack < 13; ++stack) {
        // 52 stands for no card: it is the parent of a pile's first card and the child of its
        // last.
        int parent = 52;
        // The pile heads are entries 52 to 64, which the first pass did not cover, so their links
        // are range-checked here.
        int at = list[52 + stack].poker_child_index;
        if (at < 0 || at > 52)
            return "stack " + std::to_string(stack) + " has a link out of range";
        while (at != 52) {
            // Also what ends a loop: in 3, 7, 3 the second visit to card 3 is reported.
            if (visited[at])
                return "card " + std::to_string(at) + " lies on two piles or in a loop";
            visited[at] = true;
            ++total;
            const PokerIndex& e = list[at];
            if (e.poker_current_index != stack || e.poker_parent_index != parent)
                return "card " + std::to_string(at) + " disagrees with its chain";
            parent = at;
            at = e.poker_child_index;
        }
    }
    // Catches cards no head leads to, such as two that link only to each other.
    if (total != 52)
        return "cards lie on no pile";
    return std::nullopt;
}
