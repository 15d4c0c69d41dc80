#pragma once
// A scroll view whose content always comes to rest with one item (a direct
// child of the content) centred. A drag that ends with the same item nearest
// the centre still moves on by one in the drag's direction, so a short swipe
// pages; the snap glides for 0.25 s of real time and then reports the index.
//
//   view->Initialized([this](int index) { ShowPage(index); });   // lists the items a frame later
//
// Template keys: those of ScrollRect.
#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <vector>

namespace Corvane::UIExtensions {

class ScrollCenterRect : public engine::ScrollRect {
    ENGINE_COMPONENT(ScrollCenterRect)
public:
    static constexpr float kSnapSeconds = 0.25f;

    // The items, in child order, as they were a frame after Initialized.
    std::vector<engine::Ref<engine::GameObject>> child_transforms;
    std::function<void(int)> call_back;
    int start_index = 0;
    float start_horizontalNormalizedPosition = 0;
    float start_verticalNormalizedPosition = 0;

    // Without content, nothing. Otherwise stops this view's routines and,
    // one frame later (the content's children laid out), keeps the callback
    // and lists the items.
    void Initialized(std::function<void(int)> callBack);
    // The item nearest the viewport's origin (earlier wins a tie); -1 without items.
    int CalcCenterIndex() const;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    // Also tells the callback which item is centred.
    void StopMovement() override;

private:
    void Snap();
};

} // namespace Corvane::UIExtensions
