#pragma once
// The app's fixed interface pictures by name ("dk", "dk_kong", "reflop_on",
// "switch_open", ...), read as NAME.png through LoaderHelper:
//
//   image->SetSprite(SpriteHelper::GetSprite("dk"));
//
// A found picture is kept per name; a missing one is looked for again on the
// next call, since content may arrive later.
#include "engine/render/Texture.h"

#include <memory>
#include <string_view>

namespace Corvane::CorvaneSprites {

class SpriteHelper {
public:
    // Null (with one warning per name) when there is no such picture.
    static std::shared_ptr<engine::Sprite> GetSprite(std::string_view file_name);
    // Forgets the kept pictures (after the content changed).
    static void ClearCache();
};

} // namespace Corvane::CorvaneSprites
