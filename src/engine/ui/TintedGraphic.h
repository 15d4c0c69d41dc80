#pragma once
// A Graphic drawn in its colour times a tint. The tint belongs to whoever
// animates states (a button's pressed or disabled look), so a state change
// never overwrites the colour the game set, and a fade by the game never
// loses the button's state.
#include "engine/ui/Graphic.h"

namespace engine {

class TintedGraphic : public Graphic {
public:
    Color Tint() const { return tint_; }
    void SetTint(Color tint);
    // The colour vertices get: colour times tint.
    Color DrawColor() const { return color_ * tint_; }

protected:
    // A child whose wanted size changed tells the layouts above it.
    void OnEnable() override;
    void OnDisable() override;

private:
    Color tint_ = Color::White();
};

} // namespace engine
