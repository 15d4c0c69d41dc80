#pragma once
// How a development build reaches the console: F12 opens or hides it, and
// the start switch opens it once the table is up. Scripts get two commands:
//
//   type PATH TEXT...   puts TEXT (possibly empty) into the field PATH and submits it
//   hotkey F12          the F12 key
namespace engine {
class Engine;
}

class DebugConsole {
public:
    static constexpr const char* kSwitch = "--debug-console";

    // Call from the app's start hook, after the game's components are registered.
    static void Install(engine::Engine& engine, bool openAtStart);
    // F12: the console is made on the first press, hidden and shown after.
    static void Toggle();
};
