/*
 * Draws a card from two pieces of state, index and isFace, and animates its turn and its shake.
 * Suit and number are derived from index whenever Set_Poker_Face_Texture() runs, so a change of
 * index or isFace shows only after a redraw. The flags isFliping and isShaking are up while the
 * matching animation runs.
 */
#include "game/boards/Poker.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenOps.h"
#include "engine/ui/Image.h"
#include "game/boards/SetBlack_Texture.h"
#include "game/boards/SetFace_Texture.h"
#include "game/helpers/ThemeHelper.h"

void Poker::Load(engine::TemplateContext& c)
{
    c.RefComponent("number_image", number_image);
    c.RefComponent("small_suit_image", small_suit_image);
    c.RefComponent("big_suit_image", big_suit_image);
    c.RefComponent("background_image", background_image);
}

void Poker::Awake()
{
    // A card made without a template finds its slots by name.
    auto find = [this](engine::Image*& slot, const char* name) {
        // Slots already filled by Load() are kept; a name that is not found leaves its slot null.
        if (!slot)
            if (auto* o = gameObject()->Find(name))
                slot = o->GetComponent<engine::Image>();
    };
    find(number_image, "number_image");
    find(small_suit_image, "small_suit_image");
    find(big_suit_image, "big_suit_image");
    find(background_image, "background_image");
}

void Poker::SetPokerSuitAndNumber()
{
    // Thirteen cards to a suit: index 27 gives suit 2 and number 2. The cast below relies on the
    // order of PokerSuit, and an index of 52 or more leaves both fields as they were.
    int suit = index / 13;
    if (suit < 0 || suit > 3)
        return;
    pokerSuit = static_cast<PokerSuit>(suit);
    pokerNumber = index % 13 + 1;
}

void Poker::Set_Poker_Face_Texture()
{
    // Runs for face-down cards too, so suit and number are right before the card is turned.
    SetPokerSuitAndNumber();
    if (isFace)
        SetFace_Texture();
    else
        SetBlack_Texture();
}

void Poker::SetFace_Texture()
{
    ::SetFace_Texture({number_image, small_suit_image, big_suit_image, background_image}, index);
}

void Poker::SetBlack_Texture()
{
    ::SetBlack_Texture({number_image, small_suit_image, big_suit_image, background_image},
                       ThemeHelper::CardBackgroundSprite());
}

void Poker::FlipPoker()
{
    if (isFace)
        return;
    isFliping = true;
    // The card counts as face up from here on, though its picture changes only halfway through; a
    // second call during the flip therefore returns at once.
    isFace = true;
    engine::GameObject* card = gameObject();
    // Narrows the card for 0.1 s, swaps the picture while it is thin, then opens it for 0.1 s. The
    // second step scales both axes, so the card ends at full size.
    engine::NewSequence()
        .Append(engine::DOScaleX(card, 0.2f, 0.1f).OnComplete([this] { SetFace_Texture(); }))
        .Append(engine::DOScale(card, 1.0f, 0.1f))
        .OnComplete([this] { isFliping = false; })
        .SetTarget(this); // a turn of the device destroys the card mid-flip
}

void Poker::ShakePoker()
{
    isShaking = true;
    engine::GameObject* card = gameObject();
    // The resting place is kept so that the card ends exactly where it lay, whatever offset the
    // shake finishes on.
    engine::Vec2 rest = card->LocalPosition();
    engine::ShakeParams shake;
    shake.strength = {20, 20};
    shake.vibrato = 50;
    shake.randomness = 90;
    shake.fadeOut = true;
    shake.snapping = false;
    engine::DOShakePosition(card, 0.1f, shake).OnComplete([this, card, rest] {
        card->SetLocalPosition(rest);
        isShaking = false;
    });
}

void Poker::SetThreeIndex(int parentIndex, int childIndex, int currentIndex)
{
    parent_index = parentIndex;
    child_index = childIndex;
    current_Stack_index_i = currentIndex;
}

void Poker::SetThreeIndex(int parentIndex, int currentIndex)
{
    // This overload leaves child_index at its former value.
    parent_index = parentIndex;
    current_Stack_index_i = currentIndex;
}
