#pragma once
// Moves its rectangle down by the safe area's top inset (below a notch).
// Applied once, when the rectangle starts; the inset is the device's, in the
// drawing layer's units.
#include "engine/core/ComponentRegistry.h"

class SafeAreaPositionPannel : public engine::Component {
    ENGINE_COMPONENT(SafeAreaPositionPannel)
public:
    void Start() override;
};
