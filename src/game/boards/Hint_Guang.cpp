#include "game/boards/Hint_Guang.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/helpers/GameHelper.h"

#include <cmath>

void Hint_Guang::Awake() { image = gameObject()->GetComponent<engine::Image>(); }

void Hint_Guang::SetImageSize(int count)
{
    if (!image || !image->GetSprite())
        return;
    engine::Vec2 picture = image->GetSprite()->Size();
    engine::GameObject* o = gameObject();
    o->SetSizeDelta({picture.x, picture.y - GameHelper::Move_Region_Vertical_Offset * count - 2});
    o->SetAnchoredPosition({o->AnchoredPosition().x, picture.y * 0.5f});
}

void Hint_Guang::SetIsShanShuo(bool shanshuo)
{
    if (!shanshuo)
        return;
    isShanshuo = true;
    if (image)
        image->SetAlpha(0.1f);
    Shanshuo_guang();
}

void Hint_Guang::Shanshuo_guang()
{
    if (IsActiveAndEnabled())
        StartRoutine(Breathe());
}

engine::Routine Hint_Guang::Breathe()
{
    // The eased fade is shown in equal steps of alpha rather than equal steps of
    // time: each frame changes the glow by the same visible amount, and the slow
    // turns at the top and the bottom cost few frames (about fifteen a second).
    constexpr double kHalf = 0.6;
    constexpr int kSteps = 9; // alpha 0.1 → 1 in tenths
    constexpr double kPi = 3.141592653589793;
    double times[kSteps + 1]; // seconds into the rise at which the alpha reaches each step
    for (int k = 0; k <= kSteps; ++k)
        times[k] = std::acos(1 - 2.0 * k / kSteps) / kPi * kHalf;
    double at = 0;
    for (;;) {
        for (int rising = 1; rising >= 0; --rising)
            for (int i = 1; i <= kSteps; ++i) {
                int level = rising ? i : kSteps - i;
                double due = rising ? times[i] : 2 * kHalf - times[level];
                co_await engine::WaitForSeconds(due - at);
                at = due;
                if (image)
                    image->SetAlpha(static_cast<float>(0.1 + 0.9 * level / kSteps));
            }
        at -= 2 * kHalf;
    }
}
