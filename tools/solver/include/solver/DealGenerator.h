#pragma once
// Deal number n of a seed, the same on every machine.
#include <cstdint>

#include "solver/Deal.h"

namespace solver {

Deal GenerateDeal(std::uint64_t seed, std::uint64_t number);
// A seed for anything else derived from (seed, number, stream).
std::uint64_t DeriveSeed(std::uint64_t seed, std::uint64_t number, std::uint64_t stream);

} // namespace solver
