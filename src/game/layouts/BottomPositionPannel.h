#pragma once
// Moves its rectangle up by the safe area's bottom inset.
// Applied once, when the rectangle starts; the inset is the device's, in the
// drawing layer's units.
#include "engine/core/ComponentRegistry.h"

class BottomPositionPannel : public engine::Component {
    ENGINE_COMPONENT(BottomPositionPannel)
public:
    void Start() override;
};
