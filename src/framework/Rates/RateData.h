#pragma once
// One player's rating and the reasons they ticked, kept in the data folder
// as a line of JSON (feedback/feedback.jsonl).
//
//   RateData data{3, "ads,too_hard"};
//   RateData::Append(engine::Current().persistentDataPath.string(), data);
#include <string>
#include <string_view>

namespace Corvane::Rates {

struct RateData {
    int Star = 0;
    std::string Reason;
    std::string Platform;

    static constexpr const char* kFileName = "feedback/feedback.jsonl";

    RateData();
    RateData(int star, std::string reason);

    // One line, newline included; text that is not UTF-8 is kept as U+FFFD.
    std::string ToJsonLine() const;
    // Adds the line at the end of the file in one write, after a line break
    // when an earlier write was cut short, so earlier lines stay whole. False
    // (with a log line) when the folder cannot be written.
    static bool Append(std::string_view folder, const RateData& data);
};

} // namespace Corvane::Rates
