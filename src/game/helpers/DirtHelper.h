#pragma once
// Remembers whether the alternative table theme ("classic_2026.assetbundle")
// was chosen at start-up; that theme plays an extra sound when a game is won.
//
//   DirtHelper::StartTheme(bundleName);      // start-up, just before opening the theme bundle
//   DirtHelper::PlayLevelResult();           // the win popup, when it opens
#include <string_view>

class DirtHelper {
public:
    static constexpr const char* kAlternativeTheme = "classic_2026.assetbundle";
    static constexpr const char* kLevelResultSound = "Audio/level_result";

    static inline bool level_result = false;

    static void StartTheme(std::string_view themeBundle) { level_result = themeBundle == kAlternativeTheme; }
    // Plays "Audio/level_result" through the sound player when the theme is on.
    static void PlayLevelResult();
};
