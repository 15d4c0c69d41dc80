#pragma once
// The loading screen's progress bar. Start-up moves it in steps:
//
//   loading->StartLoading(0.8f, 5.0f);   // to 80 % over five seconds
//   loading->StartLoading(1.0f, 0.25f);  // then full
//
// A new step stops the one still running, so the bar never goes back.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

class LoadingCanvas : public engine::Component {
    ENGINE_COMPONENT(LoadingCanvas)
public:
    static constexpr float full_width = 595.0f;
    static constexpr float kBarHeight = 38.0f;
    static constexpr const char* kProgressPath = "progess_background/progress";

    void StartLoading(float progress, float duration);
};
