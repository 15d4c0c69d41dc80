/*
 * Turns a JSON frame table and its sheet image into named sprites that share the one texture. The
 * constructor checks each frame before making its sprite and throws SpriteSheetError at the first
 * bad one, so a sheet loads whole or not at all. GetSprite then only looks names up, until Dispose
 * empties the map.
 */
#include "framework/CorvaneSprites/CorvaneSprite.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace Corvane::CorvaneSprites {
namespace {

// Reads a required integer member and makes sure it fits in 32 bits. A value written as 2.0 is
// refused, since the parser stores it as a floating-point number.
int32_t WholeNumber(const nlohmann::ordered_json& frame, const std::string& frameName, const char* member)
{
    auto it = frame.find(member);
    if (it == frame.end())
        throw SpriteSheetError("frame " + frameName + " has no " + member);
    if (!it->is_number_integer())
        throw SpriteSheetError("frame " + frameName + ": " + member + " is not a whole number");
    // The parser keeps non-negative integers as unsigned, and one above the int64_t range would
    // turn negative if read as signed. Here 3000000000 is compared with 2147483647 and refused;
    // negative numbers take the path below.
    if (it->is_number_unsigned()) {
        auto value = it->get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            throw SpriteSheetError("frame " + frameName + ": " + member + " is out of range");
        return static_cast<int32_t>(value);
    }
    auto value = it->get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw SpriteSheetError("frame " + frameName + ": " + member + " is out of range");
    return static_cast<int32_t>(value);
}

} // namespace

CorvaneSprite::CorvaneSprite(std::string_view frameTable, std::shared_ptr<engine::Texture> texture)
    : _texture(std::move(texture))
{
    if (!_texture)
        throw SpriteSheetError("no sheet image");
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value and is reported as a SpriteSheetError.
    auto table = nlohmann::ordered_json::parse(frameTable, nullptr, false);
    if (table.is_discarded() || !table.is_object())
        throw SpriteSheetError("frame table is not a JSON object");
    auto frames = table.find("frames");
    if (frames == table.end() || !frames->is_object())
        throw SpriteSheetError("frame table has no \"frames\" object");

    const int sheetHeight = _texture->Height();
    for (auto& [name, frame] : frames->items()) {
        if (!frame.is_object())
            throw SpriteSheetError("frame " + name + " is not an object");
        int32_t x = WholeNumber(frame, name, "x");
        int32_t y = WholeNumber(frame, name, "y");
        int32_t w = WholeNumber(frame, name, "w");
        int32_t h = WholeNumber(frame, name, "h");
        // These must be present and whole, but their values are dropped and may be negative.
        for (const char* unused : {"offX", "offY", "sourceW", "sourceH"})
            WholeNumber(frame, name, unused);
        // Both the table and engine::Sprite count rows from the top, so the
        // rectangle is taken as it stands.
        if (x < 0 || y < 0 || w < 0 || h < 0 || static_cast<int64_t>(x) + w > _texture->Width() ||
            static_cast<int64_t>(y) + h > sheetHeight)
            throw SpriteSheetError("frame " + name + " lies outside the sheet");

        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = _texture;
        sprite->rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
        sprite->pivot = {0.5f, 0.5f};
        sprite->name = name;
        sprites[name] = std::move(sprite);
    }
}

// An unknown name gives null, and so does every name after Dispose.
std::shared_ptr<engine::Sprite> CorvaneSprite::GetSprite(std::string_view name) const
{
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : it->second;
}

// Sprites already handed out stay alive through their callers' shared pointers.
void CorvaneSprite::Dispose()
{
    _texture.reset();
    sprites.clear();
}

} // namespace Corvane::CorvaneSprites
