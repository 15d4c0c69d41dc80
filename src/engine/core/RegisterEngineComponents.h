#pragma once
namespace engine {
// Registers the engine's component types by name (idempotent).
void RegisterEngineComponents();
} // namespace engine
