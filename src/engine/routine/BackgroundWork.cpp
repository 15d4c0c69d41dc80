/*
 * Counts jobs in flight under one mutex, and lets a caller sleep on a condition variable until the
 * count is zero or its time runs out.
 */
#include "engine/routine/BackgroundWork.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

namespace {

std::mutex& Mutex()
{
    static std::mutex mutex;
    return mutex;
}
std::condition_variable& Idle()
{
    static std::condition_variable idle;
    return idle;
}
int inFlight = 0;

} // namespace

void BackgroundWork::Begin()
{
    std::lock_guard lock(Mutex());
    ++inFlight;
}

void BackgroundWork::End()
{
    {
        std::lock_guard lock(Mutex());
        // An End without a Begin leaves the count at 0; a negative one would fail WaitIdle's test
        // for zero.
        if (inFlight > 0)
            --inFlight;
    }
    Idle().notify_all();
}

bool BackgroundWork::InFlight()
{
    std::lock_guard lock(Mutex());
    return inFlight > 0;
}

void BackgroundWork::WaitIdle(double seconds)
{
    std::unique_lock lock(Mutex());
    Idle().wait_for(lock, std::chrono::duration<double>(seconds), [] { return inFlight == 0; });
}

} // namespace engine
