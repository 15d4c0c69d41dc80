#pragma once
// Work on other threads whose answer the game waits for at a frame. A
// headless run steps a simulated clock as fast as it can; it lets such work
// keep pace with the frames, as a window's real clock would.
//
//   engine::BackgroundWork::Begin();      // a job handed to a worker
//   ...                                   // the worker, when it is done:
//   engine::BackgroundWork::End();
//   engine::BackgroundWork::WaitIdle(1.0 / 60);   // the headless driver, each frame
namespace engine {

class BackgroundWork {
public:
    static void Begin();
    static void End();
    static bool InFlight();
    // Returns when nothing is in flight, or after `seconds` of wall-clock time.
    static void WaitIdle(double seconds);
};

} // namespace engine
