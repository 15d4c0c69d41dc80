#include "game/helpers/ThemeHelper.h"

#include "engine/assets/Assets.h"

std::shared_ptr<engine::Sprite> ThemeHelper::PlayBackgroundSprite()
{
    return engine::Assets::Get().GetSprite("backgrounds/table_0");
}

std::shared_ptr<engine::Sprite> ThemeHelper::CardBackgroundSprite()
{
    return engine::Assets::Get().GetSprite("backs/back_0");
}
