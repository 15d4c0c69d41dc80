#include "solver/StateKeyTable.h"

#include <sys/mman.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

namespace solver {

namespace {

constexpr std::size_t kInitialSlots = 1u << 12;
constexpr std::size_t kHugePage = 2u << 20;
constexpr std::size_t kKeptBytes = 4u << 20;

constexpr int kTurnedShift = 45;
constexpr std::uint64_t kLayoutBits = (1ULL << kTurnedShift) - 1;
constexpr std::uint64_t kPlaced = 1ULL << 63; // above the turned counts; only while growing

bool IsEmpty(const StateKey& key) { return (key.words[0] | key.words[1] | (key.words[2] & kLayoutBits)) == 0; }

bool SameLayout(const StateKey& a, const StateKey& b)
{
    return ((a.words[0] ^ b.words[0]) | (a.words[1] ^ b.words[1]) | ((a.words[2] ^ b.words[2]) & kLayoutBits)) == 0;
}

// Turned-count bits (by TurnedIndex) that cover index i: all for 0, else the
// same remainder at or below it.
struct Covers {
    std::array<std::uint64_t, 17> of{};
    constexpr Covers()
    {
        of[0] = 0x1FFFF;
        for (int i = 1; i < 17; ++i) {
            int t = i + (i - 1) / 2; // back to the turned count
            for (int u = t; u > 0; u -= 3)
                of[i] |= 1ULL << (u - u / 3);
        }
    }
};
constexpr Covers kCovers;

std::uint64_t Mix(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

} // namespace

StateKeyTable::StateKeyTable() { Clear(); }

StateKeyTable::~StateKeyTable()
{
    for (Block& b : blocks_)
        Release(b);
}

void StateKeyTable::Release(Block& block)
{
    if (block.mapped) {
        munmap(block.mapped, block.mappedBytes);
    } else {
        std::free(block.slots);
    }
    block = Block{};
}

void StateKeyTable::Reserve(Block& block, std::size_t count)
{
    if (block.capacity >= count)
        return;
    Release(block);
    std::size_t bytes = count * sizeof(StateKey);
    if (bytes < kHugePage) {
        bytes = (bytes + 63) / 64 * 64;
        void* p = std::aligned_alloc(64, bytes);
        if (!p)
            throw std::bad_alloc();
        std::memset(p, 0, bytes);
        block.slots = static_cast<StateKey*>(p);
        block.capacity = count;
        return;
    }
    // Fresh mapped pages are zero. Mapped one huge page larger, to start on one.
    bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    std::size_t mappedBytes = bytes + kHugePage;
    void* p = mmap(nullptr, mappedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    auto at = reinterpret_cast<std::uintptr_t>(p);
    std::uintptr_t aligned = (at + kHugePage - 1) / kHugePage * kHugePage;
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
#endif
    block.mapped = p;
    block.mappedBytes = mappedBytes;
    block.slots = reinterpret_cast<StateKey*>(aligned);
    block.capacity = count;
}

void StateKeyTable::Clear()
{
    for (Block& b : blocks_) {
        if (b.capacity * sizeof(StateKey) > kKeptBytes)
            Release(b);
    }
    Block& b = blocks_[current_];
    if (slots_ && b.slots == slots_)
        std::memset(static_cast<void*>(slots_), 0, capacity_ * sizeof(StateKey));
    Reserve(b, kInitialSlots);
    slots_ = b.slots;
    capacity_ = maxSlots_ ? std::min(kInitialSlots, maxSlots_) : kInitialSlots;
    growAt_ = capacity_ / 2;
    size_ = 0;
}

void StateKeyTable::Evict()
{
    std::memset(static_cast<void*>(slots_), 0, capacity_ * sizeof(StateKey));
    size_ = 0;
    ++evictions_;
}

std::uint64_t StateKeyTable::Hash(const StateKey& key)
{
    std::uint64_t h = key.words[0] * 0x9e3779b97f4a7c15ULL;
    h ^= key.words[1] * 0xc2b2ae3d27d4eb4fULL;
    h ^= (key.words[2] & kLayoutBits) * 0x165667b19e3779f9ULL;
    return Mix(h);
}

bool StateKeyTable::Insert(const StateKey& key, int turnedIndex, std::uint64_t hash)
{
    // The all-zero layout marks an empty slot; no position has it because a
    // position with every pile empty and no talon left has all foundations full.
    std::uint64_t bit = 1ULL << (kTurnedShift + turnedIndex);
    std::size_t i = Home(hash);
    while (true) {
        StateKey& slot = slots_[i];
        if (IsEmpty(slot))
            break;
        if (SameLayout(slot, key)) {
            if ((slot.words[2] >> kTurnedShift) & kCovers.of[turnedIndex])
                return false;
            slot.words[2] |= bit;
            return true;
        }
        if (++i == capacity_)
            i = 0;
    }
    slots_[i] = key;
    slots_[i].words[2] |= bit;
    if (++size_ > growAt_)
        Grow();
    return true;
}

void StateKeyTable::Grow()
{
    std::size_t oldCapacity = capacity_;
    std::size_t newCapacity = oldCapacity * 2;
    if (maxSlots_ && newCapacity > maxSlots_)
        newCapacity = maxSlots_;
    if (newCapacity <= oldCapacity) {
        if (size_ * 5 > capacity_ * 4) {
            Evict();
        } else {
            growAt_ = capacity_ * 4 / 5;
        }
        return;
    }
    if (blocks_[current_].capacity >= newCapacity) {
        GrowInPlace(newCapacity);
    } else {
        // A large block is mapped at the limit's size at once: its pages cost
        // nothing until touched, and later growths need no second block.
        std::size_t reserve = newCapacity;
        if (maxSlots_ && newCapacity * sizeof(StateKey) > kKeptBytes)
            reserve = maxSlots_;
        StateKey* old = slots_;
        Block& next = blocks_[current_ ^ 1];
        Reserve(next, reserve);
        current_ ^= 1;
        slots_ = next.slots;
        capacity_ = newCapacity;
        for (std::size_t k = 0; k < oldCapacity; ++k) {
            const StateKey& key = old[k];
            if (IsEmpty(key))
                continue;
            std::size_t i = Home(Hash(key));
            while (!IsEmpty(slots_[i])) {
                if (++i == capacity_)
                    i = 0;
            }
            slots_[i] = key;
        }
        // Once in a large block nothing returns to the small one before Clear.
        Block& left = blocks_[current_ ^ 1];
        if (left.capacity * sizeof(StateKey) > kKeptBytes || newCapacity * sizeof(StateKey) > kKeptBytes) {
            Release(left);
        } else {
            std::memset(static_cast<void*>(old), 0, oldCapacity * sizeof(StateKey));
        }
    }
    growAt_ = newCapacity == maxSlots_ ? capacity_ * 4 / 5 : capacity_ / 2;
}

// Rehashes within the block, whose slots past the old capacity are zero, so
// that the old and the new table never take memory at the same time. A key
// placed at its new slot is marked; one that meets an unmarked key takes its
// slot and carries that key on. A marked key's probe run holds only marked
// slots, which stay full, so every key is found again once the marks go.
void StateKeyTable::GrowInPlace(std::size_t newCapacity)
{
    std::size_t oldCapacity = capacity_;
    capacity_ = newCapacity;
    for (std::size_t k = 0; k < oldCapacity; ++k) {
        if (IsEmpty(slots_[k]) || (slots_[k].words[2] & kPlaced))
            continue;
        StateKey carried = slots_[k];
        slots_[k] = StateKey{};
        while (true) {
            std::size_t i = Home(Hash(carried));
            while (slots_[i].words[2] & kPlaced) {
                if (++i == capacity_)
                    i = 0;
            }
            carried.words[2] |= kPlaced;
            if (IsEmpty(slots_[i])) {
                slots_[i] = carried;
                break;
            }
            std::swap(slots_[i], carried);
        }
    }
    for (std::size_t k = 0; k < capacity_; ++k)
        slots_[k].words[2] &= ~kPlaced;
}
} // namespace solver
