#pragma once
// The popups' transition: the popup's panel rises a little into place and
// fades in; on close it stops taking touches at once, sinks and fades out,
// and is destroyed when that ends. Both run on real time, so they move while
// a popup holds the table's clock at 0.
//
//   MySceneManager::Get().PopupAuto("{0}/SetPopup", std::make_shared<SlideEffect>());
//   MySceneManager::Get().Close(std::make_shared<SlideEffect>());
//
// The panel is the screen's child "Canvas" when it has one, else the screen.
#include "framework/ScenesManager/NavigationEffect.h"

namespace Corvane::ScenesManager {

class SlideEffect : public NavigationEffect {
public:
    static constexpr float kOpenSeconds = 0.22f;
    static constexpr float kCloseSeconds = 0.14f;
    // How far below its place the panel starts, and ends when closing, in its parent's units.
    static constexpr float kRise = 90;

    void Open(engine::GameObject* screen, Completion complete = {}) override;
    void Closed(engine::GameObject* screen, Completion complete = {}) override;
};

} // namespace Corvane::ScenesManager
