/*
 * Checks a visited set of search positions: Insert answers true when a position is new for the
 * given turned index and false when an earlier insertion already covers it. Two helpers build
 * numbered keys and pass the hash along, so that a test can insert a long run of distinct keys and
 * then ask for them again. The tests go from the covering rule on small tables, through growth and
 * clearing, to a slot limit under which older keys may be forgotten.
 */
#include <gtest/gtest.h>

#include "solver/SearchState.h"
#include "solver/StateKeyTable.h"

namespace {

// The first word alone keeps keys of different n apart; the other two are derived from it, so
// Key(9) is {9, 63, 4}.
solver::StateKey Key(std::uint64_t n)
{
    solver::StateKey key;
    key.words = {n, n * 7, n % 5};
    return key;
}

bool Insert(solver::StateKeyTable& table, const solver::StateKey& key, int turned)
{
    return table.Insert(key, turned, solver::StateKeyTable::Hash(key));
}

TEST(StateKeyTable, ATurnedCountIsCoveredBySmallerCountsOfItsRemainder)
{
    // Turned index 1..16 stands for turned counts 1, 2, 4, 5, 7, ..., 23.
    struct Case {
        int seen;
        int asked;
        bool isNew;
    };
    // Index 2 is count 2 and index 4 is count 5, both 2 modulo 3, so 5 after 2 is covered while 2
    // after 5 is new. Index 0 stands apart: it is covered once index 2 was seen, yet seeing it
    // does not cover index 1.
    const Case cases[] = {
        {0, 0, false}, {2, 4, false}, {2, 16, false}, {2, 0, false}, {4, 2, true},
        {0, 1, true},  {1, 3, false}, {1, 2, true},   {3, 1, true},  {16, 16, false},
    };
    for (const Case& c : cases) {
        solver::StateKeyTable table;
        ASSERT_TRUE(Insert(table, Key(9), c.seen));
        EXPECT_EQ(Insert(table, Key(9), c.asked), c.isNew) << c.seen << " then " << c.asked;
        EXPECT_TRUE(Insert(table, Key(10), c.asked)) << "another layout";
    }
}

TEST(StateKeyTable, KeepsEveryKeyThroughGrowthAndClear)
{
    solver::StateKeyTable table;
    // The second round reuses the cleared table: a key that survived Clear would make its first
    // insertion answer false.
    for (int round = 0; round < 2; ++round) {
        for (std::uint64_t n = 1; n <= 100'000; ++n)
            ASSERT_TRUE(Insert(table, Key(n), 0));
        EXPECT_EQ(table.Size(), 100'000u);
        for (std::uint64_t n = 1; n <= 100'000; ++n)
            ASSERT_FALSE(Insert(table, Key(n), 0));
        table.Clear();
        EXPECT_EQ(table.Size(), 0u);
    }
}

TEST(StateKeyTable, GrowingInPlaceUnderALimitKeepsEveryKeyAndItsTurnedCounts)
{
    // Past a few MiB a limited table grows inside one block; the turned counts
    // share the slot's top word with the mark that growth uses.
    solver::StateKeyTable table;
    table.SetMaxSlots(1u << 19);
    for (int round = 0; round < 2; ++round) {
        table.Clear();
        // 240,000 keys fill less than half of the 524,288 slots, so no key has to give way to
        // another.
        const std::uint64_t n = 240'000;
        for (std::uint64_t k = 1; k <= n; ++k)
            ASSERT_TRUE(Insert(table, Key(k), static_cast<int>(k % 17))) << k;
        EXPECT_EQ(table.Evictions(), 0u);
        EXPECT_EQ(table.MemoryBytes(), (1u << 19) * sizeof(solver::StateKey));
        for (std::uint64_t k = 1; k <= n; ++k) {
            ASSERT_FALSE(Insert(table, Key(k), static_cast<int>(k % 17))) << k;
            // Index 16 (turned count 23) is covered by the even indices 2..16, its remainder's smaller counts.
            int t = static_cast<int>(k % 17);
            // For k = 20 the index is 3, so 16 is new; for k = 21 it is 4, and 16 is covered.
            ASSERT_EQ(Insert(table, Key(k), 16), t == 0 || t % 2 == 1) << k;
        }
    }
}

} // namespace

TEST(StateKeyTable, ASlotLimitForgetsButNeverMistakesAKey)
{
    solver::StateKeyTable table;
    table.SetMaxSlots(1000);
    table.Clear();
    std::uint64_t since = 1; // first key inserted after the last eviction
    for (std::uint64_t n = 1; n <= 10'000; ++n) {
        std::uint64_t before = table.Evictions();
        ASSERT_TRUE(Insert(table, Key(n), 0)) << n;
        // The key whose insertion evicted something is left out too, because the count does not
        // tell whether that key itself was kept.
        if (table.Evictions() != before)
            since = n + 1;
        ASSERT_LE(table.MemoryBytes(), 1000 * sizeof(solver::StateKey));
    }
    EXPECT_GE(table.Evictions(), 10u);
    for (std::uint64_t n = since; n <= 10'000; ++n)
        EXPECT_FALSE(Insert(table, Key(n), 0)) << n;
}
