#pragma once
// A two-state marker (a tab header, a page dot): a plain look and a lit look
// of the same element, of which one shows at a time.
//
// Template keys: "_default", "_light" (paths of the two looks).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {
class GameObject;
}

namespace Corvane::UIExtensions {

class TransformComplex : public engine::Component {
    ENGINE_COMPONENT(TransformComplex)
public:
    engine::GameObject* _default = nullptr;
    engine::GameObject* _light = nullptr;

    void Load(engine::TemplateContext& context) override;
    void UpdateState(bool light);
};

} // namespace Corvane::UIExtensions
