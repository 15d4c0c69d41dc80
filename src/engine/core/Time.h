#pragma once
// The frame clocks. Game time runs at timeScale (0 stands still, as under a
// popup); real time always runs. Both start at 0 when the engine starts.
#include <cstdint>

namespace engine {

struct FrameTime {
    double time = 0;             // game time, scaled
    double unscaledTime = 0;     // real time since start
    float deltaTime = 0;         // this frame's game time
    float unscaledDeltaTime = 0; // this frame's real time
    float timeScale = 1;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
    // The longest game step one frame may take, so a stall does not teleport animations.
    float maximumDeltaTime = 1.0f / 3;
};

} // namespace engine
