#pragma once
// Base of the widgets a player presses (Button, Toggle): whether it takes
// presses, and how its target graphic shows the state (normal, highlighted
// under the pointer, pressed, disabled).
//
// Template keys: "interactable" (default true), "transition" ("none" |
// "colorTint" | "spriteSwap"; default colorTint), "targetGraphic" (a path to
// an object with a Graphic; default this object's own), "normalColor",
// "highlightedColor", "pressedColor", "disabledColor", "colorMultiplier",
// "fadeDuration" (seconds of real time; default 0.1), "highlightedSprite",
// "pressedSprite", "disabledSprite" (sprite names, for spriteSwap),
// "disabledAlpha" (default 1).
//
// A colour tint multiplies the target's colour (see TintedGraphic); a target
// that is a plain Graphic gets its colour replaced instead. A disabledAlpha
// below 1 dims the whole object with its children (a CanvasGroup on it)
// while it cannot be pressed, for a button whose look is its icon and label
// rather than its own graphic.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"

#include <memory>

namespace engine {

class CanvasGroup;
class Graphic;
struct Sprite;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, and no CanvasGroup above forbids it.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    void SetStateSprites(std::shared_ptr<Sprite> highlighted, std::shared_ptr<Sprite> pressed,
                         std::shared_ptr<Sprite> disabled);
    float DisabledAlpha() const { return disabledAlpha_; }
    void SetDisabledAlpha(float alpha);
    State CurrentState() const;
    bool IsPressed() const { return pointerDown_ && pointerInside_; }

    void Load(TemplateContext& context) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    // Shows the current state; instantly, or fading over fadeDuration.
    void RefreshState(bool instant);

private:
    Color StateColor(State state) const;
    void ApplyTint(Color tint);
    void ApplySprite(State state);
    void ApplyDim(State state);

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Graphic* loadedTarget_ = nullptr;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    std::shared_ptr<Sprite> normalSprite_;
    std::shared_ptr<Sprite> highlightedSprite_, pressedSprite_, disabledSprite_;
    bool normalSpriteKnown_ = false;
    float disabledAlpha_ = 1;
    Ref<CanvasGroup> dimGroup_; // made for the dimming, so a group of the object's own is left alone
    State spriteState_ = State::Normal;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    Color fadeFrom_, fadeTo_, currentTint_{1, 1, 1, 1};
    float fadeElapsed_ = 0;
    bool fading_ = false;
};

} // namespace engine
