#include "engine/tween/TweenManager.h"

namespace engine {

// Placeholder until the tween library lands: nothing runs yet.
TweenManager::TweenManager(Engine& engine) : engine_(engine) {}
TweenManager::~TweenManager() = default;
void TweenManager::Update(float, float) {}
bool TweenManager::HasActive(bool) const { return false; }
void TweenManager::KillTarget(const Object*) {}

} // namespace engine
