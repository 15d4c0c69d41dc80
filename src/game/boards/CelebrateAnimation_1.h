#pragma once
// Scatter and sweep: the cards gather in the centre, fly to random points of
// the screen turning as they go, then sweep back to the stock face down,
// the first and last piles card by card, the middle two at once.
#include "game/boards/BaseCelebrateAnimation.h"

class CelebrateAnimation_1 : public BaseCelebrateAnimation {
public:
    void Play(std::function<void()> callback) override;

private:
    void Celebrate_Stage_One();
    void Celebrate_Stage_Two();
    void Celebrate_Stage_Three();
};
