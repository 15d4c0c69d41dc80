#pragma once
// Raises its rectangle's bottom edge by the safe area's bottom inset (above a home bar); the top edge stays.
// Applied once, when the rectangle starts; the inset is the device's, in the
// drawing layer's units.
#include "engine/core/ComponentRegistry.h"

class SafeAreaBottomOffsetSizePannel : public engine::Component {
    ENGINE_COMPONENT(SafeAreaBottomOffsetSizePannel)
public:
    void Start() override;
};
