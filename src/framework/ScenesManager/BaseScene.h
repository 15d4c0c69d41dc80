#pragma once
// The base of every screen and popup component. The screen stack calls
// OnStart right after it made the screen; the virtual operations are the
// screen's own answers to the stack:
//
//   class SetCanvas : public BaseScene {
//       void BaseStart() override { ... find buttons, wire them ... }
//       bool BaseBackPress() override { ...; return true; }
//   };
//
// A screen made outside the stack (a test, a screen of its own) starts
// itself with its first frame.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "framework/Inputs/PressBackEventHandler.h"

#include <vector>

namespace engine {
class Canvas;
}

namespace Corvane::ScenesManager {

class BaseScene : public engine::Component {
    ENGINE_COMPONENT(BaseScene)
public:
    BaseScene();

    // The screen's drawing layers in tree order, gathered when it starts.
    std::vector<engine::Ref<engine::Canvas>> play_canvas;
    // A tap on the backdrop does not close a locked screen.
    bool IsLockScene = false;

    // The back key reached this screen; true when handled. By default the
    // top screen closes.
    virtual bool BaseBackPress();
    // The screen has started (its back handler is in place).
    virtual void BaseStart() {}
    // The screen is being destroyed (its back handler is gone).
    virtual void BaseDestroy() {}
    // True when a popup covers this screen, false when it is uncovered or the stack is cleared.
    virtual void OnPause(bool /*pause*/) {}
    // Drawing layer i goes to order sorting_order + i.
    virtual void UpdateLayer(int sorting_order);

    // Registers the back handler, gathers the drawing layers, then BaseStart. Once.
    void OnStart();
    // A closing screen no longer hears the back key, even while its object
    // waits for the end of the frame to go.
    void DetachBackPress();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool started_ = false;
    Inputs::PressBackEventHandler backPress_;
};

} // namespace Corvane::ScenesManager
