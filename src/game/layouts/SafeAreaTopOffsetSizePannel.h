#pragma once
// Lowers its rectangle's top edge by the safe area's top inset; the bottom edge stays.
// Applied once, when the rectangle starts; the inset is the device's, in the
// drawing layer's units.
#include "engine/core/ComponentRegistry.h"

class SafeAreaTopOffsetSizePannel : public engine::Component {
    ENGINE_COMPONENT(SafeAreaTopOffsetSizePannel)
public:
    void Start() override;
};
