#pragma once
// Strict reader of deal lines: 52 distinct card indexes 0..51 joined by ",".
//
//   solver::DealParseResult r = solver::ParseDeal(line);
//   if (!r.ok) std::cout << "error: " << r.error << '\n';
#include <string>
#include <string_view>

#include "solver/Deal.h"

namespace solver {

struct DealParseResult {
    bool ok = false;
    Deal deal{};
    std::string error;
};

// Trailing white space (a carriage return included) is ignored.
DealParseResult ParseDeal(std::string_view line);

} // namespace solver
