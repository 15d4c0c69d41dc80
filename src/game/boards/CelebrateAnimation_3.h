#pragma once
// Four-point loop: each pile goes to one of the four points round the
// centre, runs twice round the four of them, then back to the stock face down.
#include "game/boards/BaseCelebrateAnimation.h"

#include <array>

class CelebrateAnimation_3 : public BaseCelebrateAnimation {
public:
    void Play(std::function<void()> callback) override;

private:
    void Celebrate_Stage_One();
    void Celebrate_Stage_Two();
    void Celebrate_Stage_Three();
    // Top, right, bottom and left of the centre.
    std::array<engine::Vec2, 4> Corners() const;
};
