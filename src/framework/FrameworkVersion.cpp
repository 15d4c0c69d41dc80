namespace Corvane {
// The framework's release, shown in logs.
const char* FrameworkVersion() { return "1.0.0"; }
} // namespace Corvane
