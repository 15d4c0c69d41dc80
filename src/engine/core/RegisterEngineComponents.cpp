#include "engine/core/RegisterEngineComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RegisterEngineComponents()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ENGINE_REGISTER(Canvas);
    ENGINE_REGISTER(GraphicRaycaster);
    ENGINE_REGISTER(CanvasGroup);
    ENGINE_REGISTER(RectMask2D);
}

} // namespace engine
