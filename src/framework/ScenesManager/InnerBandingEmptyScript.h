#pragma once
// Runs an action when its object is destroyed: a caller that opened a popup
// hears when it is gone.
//
//   auto* watch = popup->gameObject()->AddComponent<InnerBandingEmptyScript>();
//   watch->destroy_call = [] { AnalyticsHelper::LogEvent("close_tutorial"); };
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

#include <functional>

namespace Corvane::ScenesManager {

class InnerBandingEmptyScript : public engine::Component {
    ENGINE_COMPONENT(InnerBandingEmptyScript)
public:
    std::function<void()> destroy_call;

    void OnDestroy() override;
};

} // namespace Corvane::ScenesManager
