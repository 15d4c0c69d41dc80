#pragma once
// Bouncing cards: pile after pile, the cards bounce off the bottom of the
// screen and leave by its side (the left one for left-handed play), still
// face up.
#include "game/boards/BaseCelebrateAnimation.h"

class CelebrateAnimation_4 : public BaseCelebrateAnimation {
public:
    void Play(std::function<void()> callback) override;

private:
    void Celebrate_Stage_One();
};
