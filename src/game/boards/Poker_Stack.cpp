/*
 * Records a stack's index and picks its empty-place picture from it.
 */
#include "game/boards/Poker_Stack.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/CorvaneSprites/SpriteHelper.h"

void Poker_Stack::SetIndex(int index)
{
    index_at_list = index;
    current_Stack_index_i = index;
    const char* sprite = nullptr;
    // Indices 0 to 3 share one picture and 6 to 12 another; any other index, such as 4 or 5, is
    // still recorded but leaves the image unchanged.
    if (index >= 0 && index <= 3)
        sprite = "dk";
    else if (index >= 6 && index <= 12)
        sprite = "dk_kong";
    if (!sprite)
        return;
    if (auto* image = gameObject()->GetComponent<engine::Image>())
        if (auto picture = Corvane::CorvaneSprites::SpriteHelper::GetSprite(sprite))
            image->SetSprite(picture);
}
