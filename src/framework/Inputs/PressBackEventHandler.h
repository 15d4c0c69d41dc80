#pragma once
// A back-key handler: answers whether it took the key. Copies of one handler
// are the same handler, so whoever inserted it can remove it again:
//
//   PressBackEventHandler onBack([this] { return CloseMe(); });
//   InputManager::Get()->InsertAsFirst(onBack);
//   ...
//   InputManager::Get()->Remove(onBack);
#include <functional>
#include <memory>

namespace Corvane::Inputs {

class PressBackEventHandler {
public:
    PressBackEventHandler() = default;
    explicit PressBackEventHandler(std::function<bool()> call)
        : call_(std::make_shared<std::function<bool()>>(std::move(call)))
    {
    }

    bool operator()() const { return call_ && *call_ && (*call_)(); }
    explicit operator bool() const { return call_ && *call_; }
    bool operator==(const PressBackEventHandler& other) const { return call_ == other.call_; }

private:
    std::shared_ptr<std::function<bool()>> call_;
};

} // namespace Corvane::Inputs
