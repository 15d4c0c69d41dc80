/*
 * Turns a length in centimetres into whole pixels for the input dispatcher, once, in Start; a
 * screen whose dots per inch are unknown leaves the dispatcher as it was.
 */
#include "framework/Inputs/PhysicalDragThreshold.h"

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/DeviceServices.h"
#include "engine/template/TemplateContext.h"

namespace Corvane::Inputs {

int PhysicalDragThreshold::ThresholdPixels(float centimetres, float dpi)
{
    return static_cast<int>(centimetres * dpi / inchToCm);
}

void PhysicalDragThreshold::Load(engine::TemplateContext& context)
{
    // The current value is passed as the default, so a template without the key changes nothing.
    dragThresholdCM = context.Float("dragThresholdCM", dragThresholdCM);
}

void PhysicalDragThreshold::Start()
{
    if (!eventSystem)
        eventSystem = &GetEngine().Input();
    engine::DeviceServices* device = engine::Current().device;
    // Without a device the engine's own threshold stays.
    if (!device || device->Dpi() <= 0)
        return;
    eventSystem->dragThreshold = ThresholdPixels(dragThresholdCM, device->Dpi());
}

} // namespace Corvane::Inputs
