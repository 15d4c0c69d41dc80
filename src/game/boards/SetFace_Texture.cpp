/*
 * Fills a card's picture slots for one card index. Find looks the slots up by child name,
 * FacesToDraw picks the face set, and SetFace_Texture then switches the slots on and gives each
 * its sprite and place. A slot that was not found stays null and is skipped, so a card may lack
 * some of the parts.
 */
#include "game/boards/SetFace_Texture.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/configs/BuiltInPokerFaces.h"
#include "game/configs/PokerThemeConfig.h"

#include <memory>

namespace {

engine::Image* ImageNamed(const engine::GameObject& card, const char* name)
{
    engine::GameObject* child = card.FindDeep(name);
    // A match on the card object itself does not count, so a card that happens to bear a slot's
    // name is not taken for its own part.
    return child && child != &card ? child->GetComponent<engine::Image>() : nullptr;
}

// The set to draw with: the one in use when it has pictures, else the
// built-in one. A set without its sheet was reported when it was read.
const PokerThemeConfig& FacesToDraw()
{
    PokerThemeConfig* current = PokerThemeConfig::Get();
    if (current && current->HasSheet())
        return *current;
    // Static, so the warning comes once per run however many cards are drawn.
    static bool reportedNone = false;
    if (!current && !reportedNone) {
        reportedNone = true;
        engine::LogWarning("[PokerTheme] no face set in use; cards use the built-in faces");
    }
    return *BuiltInPokerFaces::Faces();
}

void Show(engine::Image* image, bool shown)
{
    if (image)
        image->gameObject()->SetActive(shown);
}

// An empty slot shows nothing rather than a flat rectangle.
void Place(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite)
{
    image->SetSprite(sprite);
    image->SetEnabled(sprite != nullptr);
    if (sprite)
        image->SetNativeSize();
}

} // namespace

PokerFaceImages PokerFaceImages::Find(const engine::GameObject& card)
{
    PokerFaceImages images;
    images.number_image = ImageNamed(card, "number_image");
    images.small_suit_image = ImageNamed(card, "small_suit_image");
    images.big_suit_image = ImageNamed(card, "big_suit_image");
    images.background_image = ImageNamed(card, "background_image");
    if (!images.background_image)
        images.background_image = card.GetComponent<engine::Image>();
    return images;
}

void SetFace_Texture(const PokerFaceImages& images, int index)
{
    const PokerThemeConfig& faces = FacesToDraw();
    // SetBlack_Texture switches these three off, so a card turned face up has to get them back.
    Show(images.number_image, true);
    Show(images.small_suit_image, true);
    Show(images.big_suit_image, true);

    // Thirteen cards to a suit, with suits 1 and 3 red: index 13 gives 1 and is red, 26 gives 2
    // and is black, 51 gives 3 and is red.
    const bool red = index / 13 == 1 || index / 13 == 3;
    if (auto* image = images.number_image) {
        Place(image, faces.GetLeftTop(index));
        image->gameObject()->SetLocalPosition(faces.GetLeftTopPos(index));
        image->SetColor(red ? faces.GetRedColor() : faces.GetBlackColor());
    }
    if (auto* image = images.small_suit_image) {
        Place(image, faces.GetRightTop(index));
        image->gameObject()->SetLocalPosition(faces.GetRightTopPos(index));
    }
    if (auto* image = images.big_suit_image) {
        Place(image, faces.GetCenterSprite(index));
        image->gameObject()->SetLocalPosition(faces.GetCenterPos(index));
    }
    if (auto* image = images.background_image) {
        Place(image, faces.GetPokerBackground());
        // Set on each draw, because SetBlack_Texture may have left the base at scale 1. The
        // built-in blank face of 100 x 140 becomes 150 x 210.
        image->gameObject()->SetLocalScale({1.5f, 1.5f});
    }
}
