#pragma once
// The base of every screen and popup component. The screen stack calls
// OnStart right after it made the screen; the virtual operations are the
// screen's own answers to the stack.
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Canvas;
}

namespace Corvane::ScenesManager {

class BaseScene : public engine::Component {
public:
    // The screen's drawing layers in tree order, gathered when it starts.
    std::vector<engine::Canvas*> play_canvas;
    bool IsLockScene = false;

    // The back key reached this screen; true when handled.
    virtual bool BaseBackPress();
    virtual void BaseStart() {}
    virtual void BaseDestroy() {}
    // True when a popup covers this screen, false when it is uncovered.
    virtual void OnPause(bool /*pause*/) {}
    // Drawing layer i goes to order sorting_order + i.
    virtual void UpdateLayer(int sorting_order);

    void OnStart();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool started_ = false;
    int backListener_ = 0;
};

} // namespace Corvane::ScenesManager
