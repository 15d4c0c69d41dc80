#pragma once
// A list of callbacks that a widget raises (a button's onClick, a toggle's
// onValueChanged). Listeners may add or remove listeners, or destroy the
// widget, while it is raised: the list is copied before the calls.
//
//   button->onClick.AddListener([this] { Close(); });
//   toggle->onValueChanged.AddListener([](bool on) { ... });
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener)
    {
        int id = nextId_++;
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id)
    {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const
    {
        auto listeners = listeners_;
        for (auto& entry : listeners)
            if (entry.second)
                entry.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

} // namespace engine
