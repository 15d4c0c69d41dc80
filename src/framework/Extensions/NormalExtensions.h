#pragma once
// Small operations on components and objects: delayed actions, button
// pulses, presence checks and random picks.
//
//   NormalExtensions::DelayDo(this, engine::WaitForSecondsRealtime(0.5), [this] { Close(); });
//   NormalExtensions::DelayDo(this, engine::NextFrame(), [] { ... });
//   NormalExtensions::DelayDo(holder, engine::WaitUntil(ready), next);   // on holder's EmptyScript
//   NormalExtensions::CancelDelay(this);                                 // every routine on this
//   NormalExtensions::DOBreathe(button->gameObject());
//   NormalExtensions::IfNoNull(GameControl::gameControl, [](auto* g) { g->Pause(); });
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "framework/Helpers/EmptyScript.h"

#include <functional>
#include <iterator>
#include <random>
#include <type_traits>
#include <utility>

namespace Corvane::Extensions {

class NormalExtensions {
public:
    // On `host`, a routine that waits for `wait` (any awaitable of a routine:
    // a frame, game or real seconds, a condition, another routine) and then
    // runs `action`. An empty handle when the host is absent or inactive.
    template <typename Awaitable>
    static engine::RoutineHandle DelayDo(engine::Component* host, Awaitable wait, std::function<void()> action)
    {
        if (!host)
            return {};
        return host->StartRoutine(DelayRoutine(std::move(wait), std::move(action)));
    }
    // The same on the object's EmptyScript (added when it has none), so
    // CancelDelay(object) stops it without touching the object's other components.
    template <typename Awaitable>
    static engine::RoutineHandle DelayDo(engine::GameObject* host, Awaitable wait, std::function<void()> action)
    {
        if (!host)
            return {};
        return DelayDo(Holder(host), std::move(wait), std::move(action));
    }

    // Stops every routine on the host.
    static void CancelDelay(engine::Component* host);
    // Stops the routines of the object's EmptyScript, when it has one.
    static void CancelDelay(engine::GameObject* host);

    // A pulse: scale to (0.95, 1.05), (1.05, 0.95), then (1, 1), 0.1 s each, on real time.
    static engine::Sequence DOBreathe(engine::GameObject* object);
    // The same on the vertical scale only: 1.05, 0.95, 1.
    static engine::Sequence DOBreatheY(engine::GameObject* object);

    // Runs action(value) when both are present; returns whether value is.
    // Works for pointers, smart pointers, engine::Ref and std::optional.
    template <typename Value, typename Action> static bool IfNoNull(const Value& value, Action&& action)
    {
        if (!static_cast<bool>(value))
            return false;
        if constexpr (std::is_constructible_v<bool, const std::decay_t<Action>&>) {
            if (!static_cast<bool>(action))
                return true;
        }
        action(value);
        return true;
    }
    // Hands the value back through `out`; returns whether it is present.
    template <typename T> static bool IfNoNull(T* value, T*& out)
    {
        out = value;
        return value != nullptr;
    }

    // A uniformly chosen element, or the element type's default for an absent
    // or empty collection.
    template <typename Collection>
    requires requires(const Collection& c) { std::begin(c); }
    static auto RandomOne(const Collection* collection)
    {
        using Element = std::decay_t<decltype(*std::begin(*collection))>;
        if (!collection)
            return Element{};
        return RandomOne(*collection);
    }
    template <typename Collection> static auto RandomOne(const Collection& collection)
    {
        using Element = std::decay_t<decltype(*std::begin(collection))>;
        auto size = std::distance(std::begin(collection), std::end(collection));
        if (size <= 0)
            return Element{};
        std::uniform_int_distribution<long long> pick(0, static_cast<long long>(size) - 1);
        auto it = std::begin(collection);
        std::advance(it, pick(Random()));
        return Element(*it);
    }

private:
    template <typename Awaitable> static engine::Routine DelayRoutine(Awaitable wait, std::function<void()> action)
    {
        co_await std::move(wait);
        if (action)
            action();
    }

    static Helpers::EmptyScript* Holder(engine::GameObject* object);
    static std::mt19937_64& Random();
};

} // namespace Corvane::Extensions
