#pragma once
// Makes its rectangle taller by the safe area's top inset.
// Applied once, when the rectangle starts; the inset is the device's, in the
// drawing layer's units.
#include "engine/core/ComponentRegistry.h"

class SafeAreaSizePannel : public engine::Component {
    ENGINE_COMPONENT(SafeAreaSizePannel)
public:
    void Start() override;
};
