#pragma once
// An effect that leaves a covered screen on view under the new popup; a
// closed screen is still destroyed.
#include "framework/ScenesManager/NavigationEffect.h"

namespace Corvane::ScenesManager {

class EmptyEffect : public NavigationEffect {
public:
    void Show(engine::GameObject* /*screen*/, Completion /*complete*/ = {}) override {}
    void Hide(engine::GameObject* /*screen*/, Completion /*complete*/ = {}) override {}
};

} // namespace Corvane::ScenesManager
