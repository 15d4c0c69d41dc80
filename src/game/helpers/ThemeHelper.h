#pragma once
// The pictures of the theme in use. Until the theme catalogue lands these are
// the shipped default table background and card back.
#include <memory>

namespace engine {
struct Sprite;
}

class ThemeHelper {
public:
    static std::shared_ptr<engine::Sprite> PlayBackgroundSprite();
    static std::shared_ptr<engine::Sprite> CardBackgroundSprite();
};
