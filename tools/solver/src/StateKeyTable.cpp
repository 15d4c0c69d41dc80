#include "solver/StateKeyTable.h"

#include <sys/mman.h>

#include <cstring>

namespace solver {

namespace {

constexpr std::size_t kInitialSlots = 1u << 14;
constexpr std::size_t kHugePage = 2u << 20;

bool IsEmpty(const StateKey& key) {
  return (key.words[0] | key.words[1] | key.words[2] | key.words[3]) == 0;
}

std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

}  // namespace

StateKeyTable::StateKeyTable() { Clear(); }

StateKeyTable::Slots StateKeyTable::Allocate(std::size_t count) {
  std::size_t bytes = count * sizeof(StateKey);
  void* p = nullptr;
  if (bytes >= kHugePage) {
    p = std::aligned_alloc(kHugePage, bytes);
#ifdef MADV_HUGEPAGE
    if (p) madvise(p, bytes, MADV_HUGEPAGE);
#endif
  } else {
    p = std::aligned_alloc(64, bytes);
  }
  if (!p) throw std::bad_alloc();
  std::memset(p, 0, bytes);
  return Slots(static_cast<StateKey*>(p));
}

void StateKeyTable::Clear() {
  if (capacity_ != kInitialSlots) {
    slots_ = Allocate(kInitialSlots);
    capacity_ = kInitialSlots;
  } else {
    std::memset(static_cast<void*>(slots_.get()), 0, capacity_ * sizeof(StateKey));
  }
  mask_ = capacity_ - 1;
  size_ = 0;
}

std::uint64_t StateKeyTable::Hash(const StateKey& key) {
  std::uint64_t h = Mix(key.words[0] + 0x9e3779b97f4a7c15ULL);
  h = Mix(h ^ key.words[1]);
  h = Mix(h ^ key.words[2]);
  return Mix(h ^ key.words[3]);
}

bool StateKeyTable::Insert(const StateKey& key) {
  // The all-zero key marks an empty slot; no position has it because a
  // position with every pile empty has all foundations full.
  std::size_t i = Hash(key) & mask_;
  while (true) {
    StateKey& slot = slots_[i];
    if (IsEmpty(slot)) break;
    if (slot == key) return false;
    i = (i + 1) & mask_;
  }
  slots_[i] = key;
  if (++size_ * 2 > capacity_) Grow();
  return true;
}

void StateKeyTable::Grow() {
  Slots old = std::move(slots_);
  std::size_t oldCapacity = capacity_;
  capacity_ *= 2;
  slots_ = Allocate(capacity_);
  mask_ = capacity_ - 1;
  for (std::size_t k = 0; k < oldCapacity; ++k) {
    const StateKey& key = old[k];
    if (IsEmpty(key)) continue;
    std::size_t i = Hash(key) & mask_;
    while (!IsEmpty(slots_[i])) i = (i + 1) & mask_;
    slots_[i] = key;
  }
}

}  // namespace solver
