#pragma once
// Spiral into the stock: the cards gather in the centre and spiral out, two
// widening turns, into the stock, where they stay face up.
#include "game/boards/BaseCelebrateAnimation.h"

class CelebrateAnimation_6 : public BaseCelebrateAnimation {
public:
    void Play(std::function<void()> callback) override;

private:
    void Celebrate_Stage_One();
    void Celebrate_Stage_Two();
};
