#include "game/RegisterGameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/scenes/StartScreen.h"

void RegisterGameComponents()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ENGINE_REGISTER(StartScreen);
}
