/*
 * Builds one JSON line from a rating and appends it to the feedback file. Append first checks how
 * the file ends, so that a new record starts on its own line.
 */
#include "framework/Rates/RateData.h"

#include "engine/core/Log.h"
#include "framework/Files/FileHelper.h"
#include "framework/Helpers/PlatformHelper.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

namespace Corvane::Rates {
namespace {

bool EndsWithLineBreak(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // A missing or empty file counts as ended, so the first record gets no blank line before it.
    if (!in || in.tellg() <= 0)
        return true;
    in.seekg(-1, std::ios::end);
    return in.get() == '\n';
}

} // namespace

RateData::RateData() : Platform(Helpers::PlatformHelper::GetPlatformString()) {}

RateData::RateData(int star, std::string reason) : RateData()
{
    Star = star;
    Reason = std::move(reason);
}

std::string RateData::ToJsonLine() const
{
    // The ordered type keeps the members in this sequence instead of sorting them by name.
    nlohmann::ordered_json line = {{"Star", Star}, {"Reason", Reason}, {"Platform", Platform}};
    // Indent -1 keeps the record on one line, and line breaks inside a reason are escaped. The
    // replace handler avoids the exception dump would throw on invalid UTF-8.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool RateData::Append(std::string_view folder, const RateData& data)
{
    std::string path = Files::FileHelper::Join(folder, kFileName);
    std::string line = data.ToJsonLine();
    try {
        // After a file ending in a partial {"Star":3 the new record begins with a line break, so
        // just the partial line is unreadable.
        if (!EndsWithLineBreak(path))
            line.insert(line.begin(), '\n');
        Files::FileHelper::AppendAllText(path, line);
    } catch (const std::exception& e) {
        engine::LogWarning("[Rate] the feedback was not kept: ", e.what());
        return false;
    }
    return true;
}

} // namespace Corvane::Rates
