#pragma once
// Keeps its rectangle's bottom edge above the banner ad: the edge it had
// at creation, moved up by the banner's height; the top edge stays.
// The banner may load later: the table asks again with UpdateLayout, and
// each time only the difference to the height last applied is added, so
// repeated calls never add up (and other panels on the same rectangle keep
// their share).
#include "engine/core/ComponentRegistry.h"
#include "game/boards/HandLayoutControl.h"

class BannerOffsetSizePannel : public engine::Component, public LayoutUpdater {
    ENGINE_COMPONENT(BannerOffsetSizePannel)
public:
    void Start() override { UpdateLayout(); }
    void UpdateLayout() override;

private:
    float applied_ = 0;
};
