#pragma once
// Makes its rectangle taller by the safe area's bottom inset.
// Applied once, when the rectangle starts; the inset is the device's, in the
// drawing layer's units.
#include "engine/core/ComponentRegistry.h"

class BottomSizePannel : public engine::Component {
    ENGINE_COMPONENT(BottomSizePannel)
public:
    void Start() override;
};
