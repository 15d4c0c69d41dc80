#pragma once
// Registers the framework's component types by name, so screen templates can
// name them. The app calls it once at start, before the first template.
namespace Corvane {

void RegisterFrameworkComponents();

} // namespace Corvane
