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
    // Twenty steps a second are smooth for a slow fade and spare the battery the other forty frames.
    constexpr double kStep = 0.05;
    constexpr double kHalf = 0.6;
    double t = 0;
    for (;;) {
        co_await engine::WaitForSeconds(kStep);
        t = std::fmod(t + kStep, 2 * kHalf);
        double up = t < kHalf ? t / kHalf : 2 - t / kHalf; // 0 → 1 → 0
        double eased = 0.5 - 0.5 * std::cos(up * 3.141592653589793);
        if (image)
            image->SetAlpha(static_cast<float>(0.1 + 0.9 * eased));
    }
}
