#pragma once
// A key press as the app hears it: a named key or a letter, with the
// modifiers held. The back key (Esc) is not one of these: it keeps its own
// per-frame path (EventSystem::BackKey).
//
//   if (auto press = ParseKey("Ctrl+Z")) engine.Input().KeyDown(*press);
#include <optional>
#include <string>

namespace engine {

// Text is what a text field types (UTF-8, beside the key press that made it).
enum class Key { Letter, Enter, Tab, Space, Left, Right, Up, Down, F11, F12, Backspace, Text };

struct KeyPress {
    Key key = Key::Letter;
    char letter = 0; // 'a' to 'z' for Key::Letter
    bool ctrl = false;
    bool shift = false;
    std::string text = {}; // for Key::Text

    bool operator==(const KeyPress&) const = default;
    bool Is(char lower) const { return key == Key::Letter && letter == lower; }
};

// "Enter", "Shift+Tab", "Ctrl+Z", "d", "F11", ... (names and modifiers in any case); nothing when unknown.
std::optional<KeyPress> ParseKey(const std::string& text);

} // namespace engine
