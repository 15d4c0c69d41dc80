#pragma once
// Two ellipses: two columns above and below the centre, then every pile
// runs twice round the ellipse, the even piles from the top and the odd
// ones from the bottom, and all go back to the stock face down.
#include "game/boards/BaseCelebrateAnimation.h"

class CelebrateAnimation_2 : public BaseCelebrateAnimation {
public:
    void Play(std::function<void()> callback) override;

private:
    void Celebrate_Stage_One();
    void Celebrate_Stage_Two();
    void Celebrate_Stage_Three();
};
