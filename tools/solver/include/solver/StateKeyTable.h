#pragma once
// Set of visited positions keyed by their exact canonical key (no hashing
// shortcut, so a position is never mistaken for another). Open addressing,
// grows at half load.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/SearchState.h"

namespace solver {

class StateKeyTable {
 public:
  StateKeyTable();
  // True when the key was new.
  bool Insert(const StateKey& key);
  std::size_t Size() const { return size_; }
  std::size_t MemoryBytes() const { return slots_.capacity() * sizeof(StateKey); }
  void Clear();

 private:
  void Grow();
  static std::uint64_t Hash(const StateKey& key);

  std::vector<StateKey> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace solver
