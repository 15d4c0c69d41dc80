#pragma once
// The wide landscape table's hand layout: ordered like the portrait table
// (see VerticalLayoutControl), by a controller that sits on the row's own
// horizontal layout. The row packs its groups one unit apart from the end of
// its first frame on; the groups carry their own margins.
#include "game/boards/VerticalLayoutControl.h"

class HorizontalLayoutControl : public VerticalLayoutControl {
    ENGINE_COMPONENT(HorizontalLayoutControl)
public:
    static constexpr float kRowSpacing = 1;

    void Awake() override;
};
