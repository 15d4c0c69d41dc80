#pragma once
// The win celebration. Until it is built the celebration is over at once.
#include <functional>

class CelebrateAnimationControl {
public:
    // Runs `done` once when the celebration has ended.
    static void Play(std::function<void()> done);
};
