/*
 * Stores the tint and marks the graphic dirty when it really changes; switching the graphic on or
 * off asks for a layout rebuild.
 */
#include "engine/ui/TintedGraphic.h"

#include "engine/core/Engine.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void TintedGraphic::SetTint(Color tint)
{
    if (tint_ == tint)
        return;
    tint_ = tint;
    // Without an object yet, the tint is only stored.
    if (gameObject())
        GetEngine().MarkGraphicDirty(this);
}

void TintedGraphic::OnEnable()
{
    Graphic::OnEnable();
    LayoutUtility::MarkLayoutForRebuild(gameObject());
}

void TintedGraphic::OnDisable()
{
    Graphic::OnDisable();
    LayoutUtility::MarkLayoutForRebuild(gameObject());
}

} // namespace engine
