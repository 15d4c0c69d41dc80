#include "framework/ScenesManager/InnerBandingEmptyScript.h"

namespace Corvane::ScenesManager {

void InnerBandingEmptyScript::OnDestroy()
{
    // Taken out first: the action may destroy more, and must run once.
    auto call = std::move(destroy_call);
    destroy_call = nullptr;
    if (call)
        call();
}

} // namespace Corvane::ScenesManager
