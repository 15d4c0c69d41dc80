#pragma once
// Lays a table template out for the player's hand; each template's own
// controller knows its arrangement. The base does nothing.
#include "engine/core/ComponentRegistry.h"

class HandLayoutControl : public engine::Component {
    ENGINE_COMPONENT(HandLayoutControl)
public:
    virtual void SetLeftRight() {}
};

// Panels that lay themselves out again on request (a new game asks them all).
class LayoutUpdater {
public:
    virtual ~LayoutUpdater() = default;
    virtual void UpdateLayout() = 0;
};
