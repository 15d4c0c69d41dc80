#pragma once
// A picture sheet cut into named pictures by its frame table:
//
//   {"frames": {"heart1": {"x": 0, "y": 0, "w": 40, "h": 40,
//                          "offX": 0, "offY": 0, "sourceW": 40, "sourceH": 40}, ...}}
//
// x and y are pixels from the sheet's top-left corner; the four trailing
// members must be whole numbers but mean nothing here.
//
//   CorvaneSprite sheet(frameTableText, texture);   // throws on a bad table
//   auto heart = sheet.GetSprite("heart1");          // null when absent
//   sheet.Dispose();
//
// Pictures already handed out keep their pixels alive after Dispose, so a
// card shows its old face until it is drawn again.
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Corvane::CorvaneSprites {

// A frame table that cannot be read or does not fit its sheet.
class SpriteSheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CorvaneSprite {
public:
    // Throws SpriteSheetError for a table that is not JSON, lacks "frames", has
    // a frame with a missing or non-whole number, or a frame outside the sheet.
    CorvaneSprite(std::string_view frameTable, std::shared_ptr<engine::Texture> texture);
    CorvaneSprite(const CorvaneSprite&) = delete;
    CorvaneSprite& operator=(const CorvaneSprite&) = delete;

    // Null when the sheet has no such frame, or after Dispose.
    std::shared_ptr<engine::Sprite> GetSprite(std::string_view name) const;
    void Dispose();

    std::shared_ptr<engine::Texture> _texture;
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites;
};

} // namespace Corvane::CorvaneSprites
