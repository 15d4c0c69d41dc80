/*
 * Registers the engine's UI component types with the component registry, doing the work on the
 * first call only. Registration happens through an explicit call, not through static initialisers,
 * so the caller decides when it runs.
 */
#include "engine/core/RegisterEngineComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterEngineComponents()
{
    // A plain flag without a lock, so the first call must not race with another.
    static bool done = false;
    if (done)
        return;
    done = true;
    // Each type named here needs its header included above; a new engine component takes both an
    // include and a line in this list.
    ENGINE_REGISTER(Canvas);
    ENGINE_REGISTER(GraphicRaycaster);
    ENGINE_REGISTER(CanvasGroup);
    ENGINE_REGISTER(RectMask2D);
    ENGINE_REGISTER(Image);
    ENGINE_REGISTER(RawImage);
    ENGINE_REGISTER(Text);
    ENGINE_REGISTER(Shadow);
    ENGINE_REGISTER(Outline);
    ENGINE_REGISTER(Button);
    ENGINE_REGISTER(Toggle);
    ENGINE_REGISTER(ToggleGroup);
    ENGINE_REGISTER(ScrollRect);
    ENGINE_REGISTER(HorizontalLayoutGroup);
    ENGINE_REGISTER(VerticalLayoutGroup);
    ENGINE_REGISTER(GridLayoutGroup);
    ENGINE_REGISTER(ContentSizeFitter);
    ENGINE_REGISTER(LayoutElement);
    ENGINE_REGISTER(ParticleEmitter);
}

} // namespace engine
