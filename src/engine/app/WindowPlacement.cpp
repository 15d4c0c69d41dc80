/*
 * Converts a window placement to and from JSON text and fits it to the displays at hand. Parse
 * accepts only complete, in-range values, which keeps the coordinate sums in FitDisplays small.
 * FitDisplays picks the display with the largest overlap, shrinks the frame, then moves it inside.
 */
#include "engine/app/WindowPlacement.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

long long OverlapArea(const WindowPlacement& p, const DisplayArea& d)
{
    long long w = std::min(p.x + p.width, d.x + d.width) - std::max(p.x, d.x);
    long long h = std::min(p.y + p.height, d.y + d.height) - std::max(p.y, d.y);
    // Both sides must be positive, or two negative gaps would multiply into a false overlap;
    // frames that merely touch count as 0.
    return w > 0 && h > 0 ? w * h : 0;
}

bool ReadInt(const nlohmann::json& doc, const char* name, int low, int high, int& out, std::string& problem)
{
    auto it = doc.find(name);
    // A fraction such as 540.5, or a number in quotes, is refused, not converted.
    if (it == doc.end() || !it->is_number_integer()) {
        problem = std::string("no whole number \"") + name + "\"";
        return false;
    }
    // Read wide and range-checked before the narrowing to int.
    auto value = it->get<long long>();
    if (value < low || value > high) {
        problem = std::string("\"") + name + "\" " + std::to_string(value) + " is out of range";
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

} // namespace

std::string WindowPlacement::Format() const
{
    nlohmann::ordered_json doc{{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    return doc.dump();
}

std::optional<WindowPlacement> WindowPlacement::Parse(std::string_view text, std::string* problem)
{
    std::string why;
    auto fail = [&](std::string reason) -> std::optional<WindowPlacement> {
        if (problem)
            *problem = std::move(reason);
        return std::nullopt;
    };
    // With exceptions off, malformed text comes back as a discarded value.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return fail("not a JSON object");
    WindowPlacement p;
    if (!ReadInt(doc, "x", -kMaxOffset, kMaxOffset, p.x, why) ||
        !ReadInt(doc, "y", -kMaxOffset, kMaxOffset, p.y, why) ||
        !ReadInt(doc, "width", kMinSide, kMaxSide, p.width, why) ||
        !ReadInt(doc, "height", kMinSide, kMaxSide, p.height, why))
        return fail(why);
    auto full = doc.find("fullscreen");
    if (full == doc.end() || !full->is_boolean())
        return fail("no true or false \"fullscreen\"");
    p.fullscreen = full->get<bool>();
    return p;
}

WindowPlacement WindowPlacement::FitDisplays(WindowPlacement p, const std::vector<DisplayArea>& displays)
{
    if (displays.empty())
        return p;
    const DisplayArea* best = &displays.front();
    long long bestArea = 0;
    for (const DisplayArea& d : displays) {
        long long area = OverlapArea(p, d);
        // Strictly greater, so a tie keeps the earlier display and no overlap leaves the first
        // one.
        if (area > bestArea) {
            best = &d;
            bestArea = area;
        }
    }
    const DisplayArea& d = *best;
    // Shrunk before the clamps below, whose upper bound would otherwise fall under the lower one.
    p.width = std::min(p.width, d.width);
    p.height = std::min(p.height, d.height);
    if (bestArea == 0) {
        p.x = d.x + (d.width - p.width) / 2;
        p.y = d.y + (d.height - p.height) / 2;
        return p;
    }
    // On a display 1920 wide starting at 0, a frame 540 wide at x = 1700 moves to 1380.
    p.x = std::clamp(p.x, d.x, d.x + d.width - p.width);
    p.y = std::clamp(p.y, d.y, d.y + d.height - p.height);
    return p;
}

} // namespace engine
