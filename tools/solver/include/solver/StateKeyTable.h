#pragma once
// Set of visited positions keyed by their exact canonical key (no hashing
// shortcut, so a position is never mistaken for another). One slot holds a
// layout (StateKey) and, in its top 17 bits, every turned count seen with it.
// Open addressing, grows at half load. Small blocks are kept between searches
// and only the part in use is cleared, since fresh pages cost more than the
// search of a small deal; large blocks ask for huge pages, as the lookups jump
// all over memory, and are given back once left. With a slot limit a large
// block is mapped at the limit's size and grows in place, so the peak is the
// limit, not the limit and a half.
//
// With a slot limit the table stops growing there, fills up to 4/5 and then
// forgets every position (an eviction). That keeps the search sound: a
// position found in the set was inserted, so it has been or will be searched;
// a forgotten one is only searched again.
#include <cstddef>
#include <cstdint>

#include "solver/SearchState.h"

namespace solver {

class StateKeyTable {
public:
    StateKeyTable();
    ~StateKeyTable();
    StateKeyTable(const StateKeyTable&) = delete;
    StateKeyTable& operator=(const StateKeyTable&) = delete;

    // True when the position was new and no visited position dominates it.
    // In draw three a turned count t > 0 (TurnedIndex) reaches all the waste
    // tops that t - 3, t - 6, ... and 0 reach plus more, and playing any of
    // them leads to the same position whatever the count was; so a visited
    // smaller count of the same remainder, or any visited count for t = 0,
    // covers the position.
    bool Insert(const StateKey& key, int turnedIndex, std::uint64_t hash);
    // Brings the key's first slot into the cache ahead of an Insert.
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[Home(hash)]); }
    static std::uint64_t Hash(const StateKey& key);
    std::size_t Size() const { return size_; }
    std::size_t MemoryBytes() const { return capacity_ * sizeof(StateKey); }
    // 0: no limit. Takes effect from the next Clear.
    void SetMaxSlots(std::size_t slots) { maxSlots_ = slots; }
    std::uint64_t Evictions() const { return evictions_; }
    void Clear();

private:
    // Two blocks: the one in use and the one the next growth moves into. Both
    // are all zero outside the part in use.
    struct Block {
        StateKey* slots = nullptr;
        std::size_t capacity = 0;
        void* mapped = nullptr; // large blocks are mapped apart, so that giving one back frees its pages
        std::size_t mappedBytes = 0;
    };

    void Reserve(Block& block, std::size_t count);
    void Release(Block& block);
    void Grow();
    void GrowInPlace(std::size_t newCapacity);
    void Evict();
    std::size_t Home(std::uint64_t hash) const
    {
        return static_cast<std::size_t>((static_cast<unsigned __int128>(hash) * capacity_) >> 64);
    }

    Block blocks_[2];
    int current_ = 0;
    StateKey* slots_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    std::size_t growAt_ = 0;
    std::size_t maxSlots_ = 0;
    std::uint64_t evictions_ = 0;
};

} // namespace solver
