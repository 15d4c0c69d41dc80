/*
 * Builds a face set from package text and hands out its pictures, colours and positions by card
 * index. The constructor decodes the thumbnail, the layout and the sheet separately and gathers
 * their failures into one log line. The layout lands in pokers_config through Json, and the frame
 * table and its picture together become corvaneSprite. Picture getters for cards turn the index
 * into a frame name and look it up through Frame, which gives null without a sheet. Initialize
 * swaps the one shared set that Get returns.
 */
#include "game/configs/PokerThemeConfig.h"

#include "engine/assets/PictureSource.h"
#include "engine/core/Log.h"
#include "framework/CorvaneSprites/SpriteExtension.h"
#include "framework/CorvaneSprites/detail/Base64.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using Corvane::CorvaneSprites::CorvaneSprite;
using Corvane::CorvaneSprites::SpriteExtension;

namespace {

// The embedded file `member`, decoded; throws with a short reason.
std::vector<uint8_t> Embedded(const nlohmann::json& package, const char* member)
{
    auto it = package.find(member);
    if (it == package.end())
        throw std::runtime_error(std::string(member) + " is missing");
    if (!it->is_string())
        throw std::runtime_error(std::string(member) + " is not a text");
    auto bytes = Corvane::CorvaneSprites::detail::Base64Decode(it->get_ref<const std::string&>());
    if (!bytes)
        throw std::runtime_error(std::string(member) + " is not Base64");
    // The move is needed: returning *bytes plainly would copy the whole decoded file.
    return std::move(*bytes);
}

std::string AsText(const std::vector<uint8_t>& bytes)
{
    std::string text(bytes.begin(), bytes.end());
    // Drops a UTF-8 byte order mark, so the text begins with its first real character.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    return text;
}

// Maps 0..255 to 0..1; the default red 198, 40, 40, 255 becomes about 0.78, 0.16, 0.16, 1.
engine::Color Unit(engine::Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

} // namespace

PokerThemeConfig::PokerThemeConfig(std::string_view package)
{
    auto json = nlohmann::json::parse(package, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::LogError("[PokerTheme] the face package is not a JSON object; its cards use the built-in faces");
        // The object stays an empty set: no pictures and the default layout.
        return;
    }

    // Each part on its own, so one damaged file leaves the others usable.
    std::vector<std::string> failures;
    try {
        thumbnail = SpriteExtension::ToSprite(SpriteExtension::ToTextureWithEmpty(Embedded(json, "thumbnail.png")));
        // A null picture is turned into an exception so that it joins the same failure list as a
        // missing or badly encoded member.
        if (!thumbnail)
            throw std::runtime_error("thumbnail.png does not decode");
    } catch (const std::exception& e) {
        failures.emplace_back(e.what());
    }
    try {
        // FromJson either returns a whole layout or throws before the assignment in Json, so a
        // failure here leaves the default layout untouched.
        Json(AsText(Embedded(json, "config.json")));
    } catch (const std::exception& e) {
        failures.emplace_back(std::string("config.json: ") + e.what());
    }
    try {
        std::string frames = AsText(Embedded(json, "collection.json"));
        std::vector<uint8_t> png = Embedded(json, "collection.png");
        auto sheet = SpriteExtension::ToTextureWithEmpty(png);
        if (!sheet)
            throw std::runtime_error("collection.png does not decode");
        // The order matters: the bytes are moved away only after the decode has used them, and the
        // source is set before the sheet itself is moved into the sprite. corvaneSprite is
        // assigned last, so any failure in this block leaves it null.
        sheet->SetSource(engine::PictureSource::FromBytes(std::move(png)));
        corvaneSprite = std::make_unique<CorvaneSprite>(frames, std::move(sheet));
    } catch (const std::exception& e) {
        failures.emplace_back(std::string("sheet: ") + e.what() + "; its cards use the built-in faces");
    }

    if (failures.empty())
        return;
    std::string line = "[PokerTheme] damaged face package: ";
    for (size_t i = 0; i < failures.size(); ++i)
        line += (i ? "; " : "") + failures[i];
    engine::LogError(line);
}

void PokerThemeConfig::Initialize(std::shared_ptr<PokerThemeConfig> config)
{
    // Without this return, passing the current set again would dispose the very set that stays in
    // use.
    if (config == pokerThemeConfig)
        return;
    // Other holders of the old set keep the object alive, but its thumbnail is gone and its sprite
    // disposed. A null config is accepted too, and Get then returns null.
    if (pokerThemeConfig)
        pokerThemeConfig->Dispose();
    pokerThemeConfig = std::move(config);
}

// The pointer does not own the set, so it should not be kept across a call to Initialize.
PokerThemeConfig* PokerThemeConfig::Get() { return pokerThemeConfig.get(); }

void PokerThemeConfig::Dispose()
{
    thumbnail.reset();
    if (corvaneSprite)
        corvaneSprite->Dispose();
}

void PokerThemeConfig::Json(std::string_view content) { pokers_config = PokerFrontThemeConfigJson::FromJson(content); }

PokerThemeConfig::Picture PokerThemeConfig::Frame(std::string_view name) const
{
    return corvaneSprite ? corvaneSprite->GetSprite(name) : nullptr;
}

PokerThemeConfig::Picture PokerThemeConfig::GetLeftTop(int index) const
{
    // The rank repeats every 13 cards: index 0 gives "1", and 40 gives 40 % 13 + 1 = "2".
    return Frame(std::to_string(index % 13 + 1));
}

PokerThemeConfig::Picture PokerThemeConfig::GetRightTop(int index) const
{
    // The suit order must match SuitFrame in the layout code, or corner and centre would show
    // different suits. Index 40 gives 3, "diamond1".
    switch (index / 13) {
    case 1:
        return Frame("heart1");
    case 2:
        return Frame("club1");
    case 3:
        return Frame("diamond1");
    default:
        return Frame("spade1");
    }
}

PokerThemeConfig::Picture PokerThemeConfig::GetCenterSprite(int index) const
{
    return Frame(pokers_config.GetPath(index));
}

PokerThemeConfig::Picture PokerThemeConfig::GetPokerBackground() const { return Frame("poker_back"); }

// Colours stay 0..255 in pokers_config, as in the file, and are converted on each read.
engine::Color PokerThemeConfig::GetRedColor() const { return Unit(pokers_config.red_color); }

engine::Color PokerThemeConfig::GetBlackColor() const { return Unit(pokers_config.black_color); }

engine::Vec2 PokerThemeConfig::GetLeftTopPos(int index) const { return pokers_config.GetLeftTopPos(index); }

engine::Vec2 PokerThemeConfig::GetRightTopPos(int index) const { return pokers_config.GetRightTopPos(index); }

engine::Vec2 PokerThemeConfig::GetCenterPos(int index) const { return pokers_config.GetBottomCenterPos(index); }
