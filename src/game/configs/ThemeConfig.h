#pragma once
// The theme catalogue "themeConfig.json": what the player can choose for the
// table background, the card back and the card faces. Each list holds
// relative names of loose content files; a player's choice is an index, so
// the order of each list is part of the format and entry 0 is the fallback.
//
//   auto config = ThemeConfig::FromJson(text);   // nullopt when damaged
//   if (config) config->UpdateThemes();          // "bg1.jpg" -> "theme/background/bg1.jpg"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ThemeConfig {
    std::vector<std::string> desktops; // table backgrounds, under "theme/background/"
    std::vector<std::string> cards;    // card backs, under "theme/cardbackground/"
    std::vector<std::string> fronts;   // card face packages, under "theme/cardfront/"

    // A JSON object whose members, where present, are lists of texts; a
    // missing member is an empty list. Anything else is not a catalogue.
    static std::optional<ThemeConfig> FromJson(std::string_view text);

    // Puts the list's folder in front of every entry without "theme/" in it.
    // An entry that would leave the content folders ("..", an absolute path)
    // becomes empty, with a log line: its place stays, so the indexes after
    // it keep meaning the same entries.
    void UpdateThemes();

    bool operator==(const ThemeConfig&) const = default;
};
