/*
 * Turns a card face down: the three face slots are switched off and the base slot gets the back
 * sprite, its scale and its native size. SetFace_Texture switches the slots on again and resets
 * the base scale, so the two can alternate on one card.
 */
#include "game/boards/SetBlack_Texture.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/configs/BuiltInPokerFaces.h"

namespace {

constexpr float kWideBack = 120;

void Hide(engine::Image* image)
{
    if (image)
        image->gameObject()->SetActive(false);
}

} // namespace

void SetBlack_Texture(const PokerFaceImages& images, const std::shared_ptr<engine::Sprite>& back)
{
    Hide(images.number_image);
    Hide(images.small_suit_image);
    Hide(images.big_suit_image);
    engine::Image* image = images.background_image;
    if (!image)
        return;

    std::shared_ptr<engine::Sprite> sprite = back;
    if (!sprite) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            engine::LogWarning("[PokerTheme] no card back in use; cards use the built-in back");
        }
        sprite = BuiltInPokerFaces::Back();
    }
    image->SetSprite(sprite);
    image->SetEnabled(true);
    // A back 100 pixels wide is scaled to cover 150 units; the built-in one is 150 wide and keeps
    // scale 1.
    const float scale = sprite->Size().x >= kWideBack ? 1.0f : 1.5f;
    image->gameObject()->SetLocalScale({scale, scale});
    image->SetNativeSize();
}
