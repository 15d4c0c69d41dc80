#include "game/boards/CelebrateAnimationControl.h"

void CelebrateAnimationControl::Play(std::function<void()> done)
{
    if (done)
        done();
}
