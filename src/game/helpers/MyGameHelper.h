#pragma once
// Brings up the ads beside start-up: a second start for the banner and the
// app-open ad, after which the panels that leave room for the banner lay
// themselves out again.
#include "engine/routine/Routine.h"

class MyGameHelper {
public:
    static engine::Routine StartInitialized();
};
