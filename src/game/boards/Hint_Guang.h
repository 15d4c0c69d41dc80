#pragma once
// The glow around a hint's ghost card: sized to the card and the cards on it,
// optionally flashing.
#include "engine/core/ComponentRegistry.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
}

class Hint_Guang : public engine::Component {
    ENGINE_COMPONENT(Hint_Guang)
public:
    bool isShanshuo = false;
    engine::Image* image = nullptr;

    void Awake() override;
    // One card plus the visible part of `count` cards lying on it.
    void SetImageSize(int count);
    // On: the glow breathes between alpha 0.1 and 1, 0.6 s each way, forever.
    void SetIsShanShuo(bool shanshuo);
    void Shanshuo_guang();

private:
    engine::Routine Breathe();
};
