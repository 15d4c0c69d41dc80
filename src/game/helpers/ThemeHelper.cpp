#include "game/helpers/ThemeHelper.h"

#include "engine/assets/Assets.h"
#include "game/configs/BuiltInPokerFaces.h"

namespace {

std::shared_ptr<engine::Sprite> Whole(const char* path)
{
    auto texture = engine::Assets::Get().GetTexture(path);
    return texture ? engine::Sprite::Whole(texture, path) : nullptr;
}

} // namespace

std::shared_ptr<engine::Sprite> ThemeHelper::PlayBackgroundSprite()
{
    static std::shared_ptr<engine::Sprite> background = Whole("files/theme/background/felt.jpg");
    return background;
}

std::shared_ptr<engine::Sprite> ThemeHelper::CardBackgroundSprite()
{
    static std::shared_ptr<engine::Sprite> back = [] {
        auto shipped = Whole("files/theme/cardbackground/blue.png");
        return shipped ? shipped : BuiltInPokerFaces::Back();
    }();
    return back;
}
