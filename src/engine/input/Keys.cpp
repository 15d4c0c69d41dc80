/*
 * Parses written key names into KeyPress values. The text is lowercased, its modifiers are peeled
 * off from the left, and the remainder must be a known name or a single letter.
 */
#include "engine/input/Keys.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

std::string Lower(std::string text)
{
    // Taking unsigned char keeps non-ASCII bytes within the range tolower accepts.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

std::optional<KeyPress> ParseKey(const std::string& text)
{
    KeyPress press;
    std::string rest = Lower(text);
    // "Ctrl+Shift+Z" sheds "ctrl", then "shift", and leaves "z". A plus at the very end stops the
    // loop, so "ctrl+" matches nothing below and is rejected.
    for (size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
        std::string modifier = rest.substr(0, plus);
        if (modifier == "ctrl")
            press.ctrl = true;
        else if (modifier == "shift")
            press.shift = true;
        else
            return std::nullopt;
        rest = rest.substr(plus + 1);
    }
    static constexpr std::pair<const char*, Key> kNamed[] = {
        {"enter", Key::Enter}, {"return", Key::Enter},        {"tab", Key::Tab},
        {"space", Key::Space}, {"left", Key::Left},           {"right", Key::Right},
        {"up", Key::Up},       {"down", Key::Down},           {"f11", Key::F11},
        {"f12", Key::F12},     {"backspace", Key::Backspace},
    };
    for (const auto& [name, key] : kNamed)
        if (rest == name) {
            press.key = key;
            return press;
        }
    // Digits and punctuation fall through to the empty result.
    if (rest.size() == 1 && rest[0] >= 'a' && rest[0] <= 'z') {
        press.letter = rest[0];
        return press;
    }
    return std::nullopt;
}

} // namespace engine
