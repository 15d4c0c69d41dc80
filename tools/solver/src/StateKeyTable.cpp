#include "solver/StateKeyTable.h"

namespace solver {

namespace {

constexpr std::size_t kInitialSlots = 1u << 14;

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

void StateKeyTable::Clear() {
  slots_.assign(kInitialSlots, StateKey{});
  mask_ = kInitialSlots - 1;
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
  if (++size_ * 2 > slots_.size()) Grow();
  return true;
}

void StateKeyTable::Grow() {
  std::vector<StateKey> old;
  old.swap(slots_);
  slots_.assign(old.size() * 2, StateKey{});
  mask_ = slots_.size() - 1;
  for (const StateKey& key : old) {
    if (IsEmpty(key)) continue;
    std::size_t i = Hash(key) & mask_;
    while (!IsEmpty(slots_[i])) i = (i + 1) & mask_;
    slots_[i] = key;
  }
}

}  // namespace solver
