#include "game/boards/LightMagicControl.h"

void LightMagicControl::StartLightMagic()
{
    glowing_ = true;
}

void LightMagicControl::StopLightMagic()
{
    glowing_ = false;
}
