/*
 * Holds the pointer to the installed services; scopes save and restore it, so they must nest.
 */
#include "engine/core/Services.h"

namespace engine {
namespace {
Services gEmpty;
Services* gCurrent = &gEmpty;
} // namespace

Services& Current() { return *gCurrent; }

ServicesScope::ServicesScope(Services& services) : previous_(gCurrent) { gCurrent = &services; }
ServicesScope::~ServicesScope() { gCurrent = previous_; }

} // namespace engine
