#pragma once
// A component without behaviour: a holder on an object for routines that
// should be stoppable on their own (NormalExtensions::DelayDo on an object,
// loading routines).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace Corvane::Helpers {

class EmptyScript : public engine::Component {
    ENGINE_COMPONENT(EmptyScript)
};

} // namespace Corvane::Helpers
