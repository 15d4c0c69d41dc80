#pragma once
// Component types by name, so templates can name them:
//
//   class Image : public Graphic { ENGINE_COMPONENT(Image) ... };
//   ENGINE_REGISTER(Image);                 // in the layer's registration function
//   auto c = ComponentRegistry::Make("Image");
#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static bool Register(std::string name, Factory factory);
    static std::unique_ptr<Component> Make(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

} // namespace engine

// Registers Type under `Name`. Each layer lists its types in one function
// (engine: RegisterEngineComponents) so that static libraries keep them.
#define ENGINE_REGISTER_AS(Type, Name)                                                                                 \
    ::engine::ComponentRegistry::Register(Name, [] { return std::unique_ptr<::engine::Component>(new Type()); })
#define ENGINE_REGISTER(Type) ENGINE_REGISTER_AS(Type, #Type)

// Declares the TypeName() of a registered component, inside its class.
#define ENGINE_COMPONENT(Type)                                                                                         \
public:                                                                                                                \
    std::string TypeName() const override { return #Type; }                                                            \
                                                                                                                       \
private:
