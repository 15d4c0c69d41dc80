#pragma once
// One loaded card face set: its layout, its sheet of pictures and the theme
// picker's thumbnail, read from a face package. A package is a JSON object
// of Base64 texts, each a whole embedded file:
//
//   "thumbnail.png"    the picker's picture
//   "config.json"      the layout (PokerFrontThemeConfigJson)
//   "collection.json"  the sheet's frame table (CorvaneSprite)
//   "collection.png"   the sheet
//
//   auto set = std::make_shared<PokerThemeConfig>(packageText);
//   PokerThemeConfig::Initialize(set);          // the set in use; disposes the old one
//   PokerThemeConfig::Get()->GetLeftTop(25);    // frame "13"
//
// A damaged package still gives a set, without the parts that failed; one
// error line names them. The faces of a set without its sheet are drawn with
// the built-in faces (see SetFace_Texture).
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "framework/CorvaneSprites/CorvaneSprite.h"
#include "game/configs/PokerFrontThemeConfigJson.h"

#include <memory>
#include <string_view>

class PokerThemeConfig {
public:
    using Picture = std::shared_ptr<engine::Sprite>;

    // An empty set: no pictures, the default layout.
    PokerThemeConfig() = default;
    explicit PokerThemeConfig(std::string_view package);
    PokerThemeConfig(const PokerThemeConfig&) = delete;
    PokerThemeConfig& operator=(const PokerThemeConfig&) = delete;

    // Makes `config` the set in use, disposing the previous one (not when it
    // is the same set).
    static void Initialize(std::shared_ptr<PokerThemeConfig> config);
    // The set in use; null until the first set is loaded.
    static PokerThemeConfig* Get();

    void Dispose();
    // Reads `content` as the layout; throws std::runtime_error when it is not one.
    void Json(std::string_view content);

    // Whether the sheet was read, so that there are pictures to draw with.
    bool HasSheet() const { return corvaneSprite && corvaneSprite->_texture; }

    Picture GetLeftTop(int index) const;      // "1".."13"
    Picture GetRightTop(int index) const;     // "spade1", "heart1", "club1", "diamond1"
    Picture GetCenterSprite(int index) const; // the layout's GetPath(index)
    Picture GetPokerBackground() const;       // "poker_back"
    // Channels 0..1.
    engine::Color GetRedColor() const;
    engine::Color GetBlackColor() const;
    engine::Vec2 GetLeftTopPos(int index) const;
    engine::Vec2 GetRightTopPos(int index) const;
    engine::Vec2 GetCenterPos(int index) const;
    Picture GetThumbnail() const { return thumbnail; }

    PokerFrontThemeConfigJson pokers_config;
    std::unique_ptr<Corvane::CorvaneSprites::CorvaneSprite> corvaneSprite;
    Picture thumbnail;

    static inline std::shared_ptr<PokerThemeConfig> pokerThemeConfig;

private:
    Picture Frame(std::string_view name) const;
};
