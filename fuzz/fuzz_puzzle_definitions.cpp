// "puzzle_totals.txt" (the input's first line) and "puzzle_styles.json" (the
// rest) read as at start-up; every piece of every kept puzzle must have a
// level and a code.
#include "FuzzSupport.h"
#include "game/helpers/MonthlyActivityHelper.h"
#include "game/helpers/MonthlyLevels.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Installed();
    const std::string text = fuzz::Text(data, size);
    const size_t split = text.find('\n');
    MonthlyActivityHelper::UpdateDefinitions(text.substr(0, split),
                                             split == std::string::npos ? std::string() : text.substr(split + 1));
    const auto& totals = MonthlyActivityHelper::PuzzleTotals();
    const auto& styles = MonthlyActivityHelper::PuzzleStyles();
    size_t next = 0;
    for (int p = 0; p < static_cast<int>(totals.size()) && !styles.empty(); ++p) {
        const int pieces = MonthlyLevels::PieceCount(totals, p);
        auto codes = styles.find(totals[p]);
        if (codes == styles.end() || codes->second.size() != static_cast<size_t>(pieces))
            std::abort();
        for (int k = 1; k <= pieces; ++k)
            if (MonthlyLevels::LevelIndex(totals, p, k) != next++)
                std::abort();
    }
    MonthlyActivityHelper::Reset();
    return 0;
}
