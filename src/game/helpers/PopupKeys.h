#pragma once
// Keys on the open popup: Tab and the arrows move a focus ring among its
// buttons in reading order (Shift+Tab, Left and Up go back), Enter presses
// the one in focus as a tap would.
#include "engine/input/Keys.h"

class PopupKeys {
public:
    // False for a key a popup has no use for.
    static bool OnKey(const engine::KeyPress& press);
};
