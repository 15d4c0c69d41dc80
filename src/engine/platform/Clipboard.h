#pragma once
// The system clipboard. A window's run puts text on the desktop's clipboard
// (SDL); everywhere else (headless runs, tests) an in-process stand-in holds
// it, so a test can read back what was copied.
//
//   engine::Clipboard::SetText("the message");
//   std::string copied = engine::Clipboard::Text();
#include <string>

namespace engine {

class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string Text();
    // The window's driver turns the system clipboard on; off goes back to the stand-in.
    static void UseSystem(bool system);
};

} // namespace engine
