#pragma once
// A component of which one instance lives: Get() returns it, finding one
// already in the tree or making a root object named after the type (which
// screen changes leave alone). When it is destroyed the instance is
// forgotten and BaseDestroy() runs; subclasses put their teardown there.
//
//   class ThemeLoader : public SingletonBehaviour<ThemeLoader> {
//       ENGINE_COMPONENT(ThemeLoader)
//   protected:
//       void BaseDestroy() override { ... }
//   };
//   ThemeLoader::Get()->StartRoutine(...);
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace Corvane::Helpers {

template <typename T> class SingletonBehaviour : public engine::Component {
public:
    // Null while no engine exists.
    static T* Get()
    {
        if (T* live = instance_.Get())
            return live;
        if (!engine::Engine::Exists())
            return nullptr;
        engine::Engine& world = engine::Engine::Get();
        T* found = nullptr;
        for (auto& root : world.Roots())
            if (!root->IsDestroyed() && (found = root->template GetComponentInChildren<T>(true)))
                break;
        if (!found) {
            engine::GameObject* object = world.CreateObject(TypeLabel());
            found = object->template AddComponent<T>();
        }
        instance_ = found;
        return found;
    }

    static bool HasInstance() { return static_cast<bool>(instance_); }

protected:
    virtual void BaseDestroy() {}

    void OnDestroy() final
    {
        if (instance_.Get() == static_cast<T*>(this))
            instance_ = nullptr;
        BaseDestroy();
    }

private:
    // The type's own name without namespaces: "ThemeLoader".
    static std::string TypeLabel()
    {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
        if (size_t colon = name.rfind("::"); colon != std::string::npos)
            name.erase(0, colon + 2);
        return name;
    }

    static inline engine::Ref<T> instance_;
};

} // namespace Corvane::Helpers
