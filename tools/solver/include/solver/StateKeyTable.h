#pragma once
// Set of visited positions keyed by their exact canonical key (no hashing
// shortcut, so a position is never mistaken for another). Open addressing,
// grows at half load. Large tables ask for huge pages, since the lookups jump
// all over memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "solver/SearchState.h"

namespace solver {

class StateKeyTable {
 public:
  StateKeyTable();
  // True when the key was new.
  bool Insert(const StateKey& key);
  std::size_t Size() const { return size_; }
  std::size_t MemoryBytes() const { return capacity_ * sizeof(StateKey); }
  void Clear();

 private:
  struct FreeDeleter {
    void operator()(StateKey* p) const { std::free(p); }
  };
  using Slots = std::unique_ptr<StateKey[], FreeDeleter>;

  static Slots Allocate(std::size_t count);
  void Grow();
  static std::uint64_t Hash(const StateKey& key);

  Slots slots_;
  std::size_t capacity_ = 0;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace solver
