#pragma once
// The keyboard's focus: a ring of light around the object the keys act on,
// drawn over everything in its layer. It stays on that object while it flies
// or the screen reflows, for a short while after each Follow, then rests.
//
//   FocusRing* ring = FocusRing::Make(poker_parent, "FocusRing");
//   ring->Follow(card->gameObject());
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class FocusRing : public engine::Component {
    ENGINE_COMPONENT(FocusRing)
public:
    // The ring in `layer`, made from the template on first use; null when the template is missing.
    static FocusRing* Make(engine::GameObject* layer, const char* templateName);

    void Follow(engine::GameObject* target);
    void Hide();
    bool Shown() const;
    engine::GameObject* Target() const { return target_.Get(); }

    void Update() override;

private:
    void Place();
    engine::Ref<engine::GameObject> target_;
    double followUntil_ = 0;
};
