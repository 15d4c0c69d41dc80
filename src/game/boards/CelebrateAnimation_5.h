#pragma once
// Ring and flip waves: the cards spread on the ellipse, turn face down in
// one wave and face up again in another, then go back to the stock face down.
#include "game/boards/BaseCelebrateAnimation.h"

class CelebrateAnimation_5 : public BaseCelebrateAnimation {
public:
    void Play(std::function<void()> callback) override;

private:
    void Celebrate_Stage_One();
    void Celebrate_Stage_Two();
    void Celebrate_Stage_Three();
};
