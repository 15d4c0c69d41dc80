/*
 * Computes app time in ticks from one reading of the device clock, plus the engine's unscaled time
 * passed since and an adjustable offset in seconds. The first request for a time takes a snapshot
 * of local and UTC ticks, and later ones reuse it until Reinitialize. The snapshot flag and the
 * offset share one mutex, which is taken and released separately for each access.
 */
#include "framework/Helpers/MySystemHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/platform/DeviceClock.h"

#include <charconv>
#include <cmath>
#include <mutex>

namespace Corvane::Helpers {
namespace {

struct ClockState {
    std::mutex lock;
    bool taken = false;
    float offset = 0;
};

ClockState& State()
{
    static ClockState state;
    return state;
}

bool ReadNumber(std::string_view& text, int& out)
{
    // A minus sign is read as part of the number, and the range checks in ParseDate then refuse
    // it: "2021--7-1" yields month -7.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc() || end == text.data())
        return false;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}

bool ReadSeparator(std::string_view& text)
{
    if (text.empty() || (text.front() != '/' && text.front() != '-'))
        return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

std::optional<int64_t> MySystemHelper::ParseDate(std::string_view text)
{
    int year = 0, month = 0, day = 0;
    if (!ReadNumber(text, year) || !ReadSeparator(text) || !ReadNumber(text, month) || !ReadSeparator(text) ||
        !ReadNumber(text, day) || !text.empty())
        return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    return engine::DeviceClock::DaysFromCivil(year, month, day) * 86'400 * engine::kTicksPerSecond;
}

int64_t MySystemHelper::DevelopmentDate()
{
    // Dereferenced unchecked because the constant text parses; changing it to one that ParseDate
    // refuses would make this undefined behaviour.
    static const int64_t date = *ParseDate(kDevelopmentDateText);
    return date;
}

double MySystemHelper::RealTime() { return engine::Engine::Exists() ? engine::Engine::Get().Time().unscaledTime : 0.0; }

const MySystemHelper::Snapshot& MySystemHelper::Taken()
{
    static Snapshot snapshot;
    ClockState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.taken)
        return snapshot;
    engine::DeviceClock systemClock;
    const engine::DeviceClock& clock = engine::Current().clock ? *engine::Current().clock : systemClock;
    int64_t local = clock.LocalTicks();
    int64_t utc = clock.UtcTicks();
    int64_t earliest = DevelopmentDate();
    if (local < earliest) {
        // Both times move by the same amount, which keeps the zone difference: if local is two
        // hours ahead of UTC, utc becomes two hours before earliest.
        utc = earliest - (local - utc);
        local = earliest;
    }
    snapshot = {local, utc, RealTime()};
    state.taken = true;
    return snapshot;
}

int64_t MySystemHelper::Since(int64_t start)
{
    // Taken and Offset lock the same non-recursive mutex in turn, so this must not be called with
    // it held.
    double seconds = RealTime() - Taken().realtimeSinceStartup + Offset();
    return start + static_cast<int64_t>(std::llround(seconds * engine::kTicksPerSecond));
}

int64_t MySystemHelper::Now() { return Since(Taken()._Now); }

int64_t MySystemHelper::UtcNow() { return Since(Taken()._UtcNow); }

void MySystemHelper::AdjustServerTime(float span)
{
    std::lock_guard<std::mutex> guard(State().lock);
    State().offset += span;
}

void MySystemHelper::RestServerTime()
{
    std::lock_guard<std::mutex> guard(State().lock);
    State().offset = 0;
}

float MySystemHelper::Offset()
{
    std::lock_guard<std::mutex> guard(State().lock);
    return State().offset;
}

void MySystemHelper::Reinitialize()
{
    std::lock_guard<std::mutex> guard(State().lock);
    // The offset is kept; RestServerTime clears it.
    State().taken = false;
}

} // namespace Corvane::Helpers
