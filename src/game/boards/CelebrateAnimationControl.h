#pragma once
// The win celebration: six choreographies of the foundation cards, one of
// them picked at random for each win.
//
//   CelebrateAnimationControl().Play([] { /* once, after the last stage */ });
//
// The command line may force one (`--celebration 3`), or leave them out
// (`--celebration off`: the callback runs at once, no card moves).
#include "game/boards/BaseCelebrateAnimation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class CelebrateAnimationControl {
public:
    static constexpr int kAnimationCount = 6;

    CelebrateAnimationControl();

    // CelebrateAnimation_1 to CelebrateAnimation_6, in that order.
    std::vector<std::shared_ptr<BaseCelebrateAnimation>> animations;

    // Runs `callback` once when the celebration has ended.
    void Play(std::function<void()> callback);

    // What an option value asks for: 1 to 6 one choreography, 0 none at all,
    // nullopt a value that is neither (or no value: chosen at random).
    static std::optional<int> ParseForced(std::string_view value);
};
