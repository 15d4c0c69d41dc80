#pragma once
// Readers of the monthly event's definition files. Each takes the file's
// text and keeps what is sound: a bad piece, member, line or event is left
// out with one log line for the file, never the whole file for one fault.
//
//   auto totals = MonthlyDefinitions::ParsePuzzleTotals("4,6,8");          // {4, 6, 8}
//   auto events = MonthlyDefinitions::ParseEventList(csv, clock.UtcOffsetTicks());
#include "game/configs/MonthlyActivityConfig.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane {
class LocalizationHelper;
}

class MonthlyDefinitions {
public:
    using Styles = std::map<int, std::vector<int>>;

    // The side lengths above 0, in order; pieces that are not decimal integers are dropped.
    static std::vector<int> ParsePuzzleTotals(std::string_view text);
    // Side length -> piece codes; a member whose name is not a side above 0,
    // whose codes are not integers or are not side x side is dropped. Absent
    // when the text is not a JSON object.
    static std::optional<Styles> ParsePuzzleStyles(std::string_view text);
    // The events of the list in file order. Dates are ISO 8601 whatever the
    // device's culture; a date without a zone is universal time, and
    // `utcOffsetTicks` (local minus universal) makes it local. An event whose
    // dates do not parse, or that ends before it starts, is dropped.
    static std::vector<MonthlyActivityConfig> ParseEventList(std::string_view text, int64_t utcOffsetTicks);
    // "2025-05-01", "2025-05-01T10:30[:15][.fff]", with "Z" or "+02:00" or
    // "-0530" after the time: local ticks; absent when it is none of these.
    static std::optional<int64_t> ParseEventDate(std::string_view text, int64_t utcOffsetTicks);
    // Fills `table` afresh from the event texts: the header names the
    // languages, each line a key and its texts in header order. A line with
    // more texts than languages (a comma inside a text) or that is not UTF-8
    // is dropped.
    static void ParseEventTexts(std::string_view text, Corvane::LocalizationHelper& table);

    // The file's lines (LF, CR LF or CR), trailing white space removed.
    static std::vector<std::string> Lines(std::string_view text);
    static std::vector<std::string> Fields(std::string_view line);
    static std::optional<int> ParseInt(std::string_view piece);
    static bool IsUtf8(std::string_view text);
};
