#pragma once
// The table's look: the table background, the card back and the card face
// set, chosen from the theme catalogue "themeConfig.json" by three indexes of
// GameData. Start-up loads the choices; the theme picker changes them one
// kind at a time; after start-up the catalogue's missing files are fetched
// from the content server.
//
//   co_await ThemeHelper::Initialize();           // start-up, after the bundles open
//   ThemeHelper::UpdatePokerBackground(3);        // the picker: stores, loads, re-skins
//   app->StartRoutine(ThemeHelper::StartDownload());
//
// Each kind loads on its own holder object, so a new pick stops the older
// load of the same kind and the last pick wins. A file that is missing, does
// not decode, or a damaged face package leaves the kind's previous picture in
// place (one log line); a missing choice falls back to the list's first entry.
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "game/configs/ThemeConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

class ThemeHelper {
public:
    static engine::Routine Initialize();
    // Starts decoding on workers the card back, the table background (at the
    // size that covers `screen`) and the face set's pictures that Initialize
    // will choose, so that it finds them ready; it chooses again itself.
    static void DecodePicturesAhead(engine::Vec2 screen);
    static engine::Routine StartDownload();

    static std::vector<std::string> GetPlayBackgrounds();
    static std::vector<std::string> GetPokerBackgrounds();
    static std::vector<std::string> GetPokerFronts();

    static void UpdatePlayBackground(int index);
    static void UpdatePokerBackground(int index);
    static void UpdatePokerFront(int index);

    static engine::Routine LoadPlayBackground();
    static engine::Routine LoadPokerBackground();
    static engine::Routine LoadPokerFront();

    // Bytes present: read them as the catalogue in use. A damaged catalogue
    // is logged and the one in use stays.
    static void UpdateThemeConfig(const std::optional<std::vector<uint8_t>>& bytes);
    static void SaveThemeConfig(const std::optional<std::vector<uint8_t>>& bytes);

    // "theme/background/bg1.jpg" -> "theme/background/bg1_small.jpg"; a name
    // with no dot or several is its own reduced copy.
    static std::string GetThumbnail(std::string_view file_name);
    static std::string GetPlayBackgroundCameraPath() { return "PickDesktopImage.jpg"; }
    static std::string GetPokerBackgroundCameraPath() { return "PickCardImage.png"; }

    static void DestroyBackground();

    static std::shared_ptr<engine::Sprite> PlayBackgroundSprite() { return playBackgroundSprite; }
    static std::shared_ptr<engine::Sprite> CardBackgroundSprite() { return cardBackgroundSprite; }

    // The catalogue in use; none until one has been read.
    static const std::optional<ThemeConfig>& Config() { return theme_config; }
    // Drops the catalogue, the pictures and the holders (tests, a new engine).
    static void Reset();

    static inline engine::Ref<engine::GameObject> empty_script_with_play_background;
    static inline engine::Ref<engine::GameObject> empty_script_with_poker_background;
    static inline engine::Ref<engine::GameObject> empty_script_with_poker_front;

private:
    static void CreateHolders();
    static void RunOn(engine::Ref<engine::GameObject>& holder, const char* name, engine::Routine routine);
    // One download made good: a picture that decodes, a face package with
    // its sheet; anything else is fetched again after the back-off.
    static engine::Routine DownloadChecked(std::string file_name, std::vector<uint8_t>& out,
                                           bool (*good)(const std::vector<uint8_t>&));

    static inline std::optional<ThemeConfig> theme_config;
    static inline std::shared_ptr<engine::Sprite> playBackgroundSprite;
    static inline std::shared_ptr<engine::Sprite> cardBackgroundSprite;
};
