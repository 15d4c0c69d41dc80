/*
 * Animates the bar's width to a share of full_width: 0.8 gives 0.8 * 595 = 476.
 */
#include "game/uis/LoadingCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenOps.h"

void LoadingCanvas::StartLoading(float progress, float duration)
{
    engine::GameObject* bar = gameObject()->Find(kProgressPath);
    if (!bar) {
        engine::LogWarning("loading screen has no ", kProgressPath);
        return;
    }
    engine::TweenId id(this);
    // Steps share one id, so the old tween ends before the new one starts.
    GetEngine().Tweens().Kill(id);
    engine::DOSizeDelta(bar, {progress * full_width, kBarHeight}, duration).SetId(id);
}
