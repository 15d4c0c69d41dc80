/*
 * Turns pointer events and the interactable flags into one of four states and shows that state on
 * a target graphic. Setters and pointer handlers change a field and call RefreshState, which asks
 * CurrentState for the state, applies the dimming, then swaps a sprite or changes a tint. A tint
 * change can fade: RefreshState records both ends and requests updates, and Update moves the tint
 * along and stops the requests at the end. RefreshState does nothing while the component is
 * inactive or disabled, so OnEnable applies the current state at once.
 */
#include "engine/ui/Selectable.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TintedGraphic.h"

namespace engine {

void Selectable::SetInteractable(bool value)
{
    if (interactable_ == value)
        return;
    interactable_ = value;
    // A press does not survive this, so turning the widget back on under a held finger does not
    // show it as pressed. pointerInside_ is kept, so the highlight can return.
    if (!value)
        pointerDown_ = false;
    RefreshState(false);
}

bool Selectable::IsInteractable() const
{
    if (!interactable_)
        return false;
    // The walk begins at this object itself and reads the groups afresh on each call.
    for (const GameObject* o = gameObject(); o; o = o->Parent()) {
        bool stop = false;
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled())
                continue;
            if (!group->interactable)
                return false;
            // The stop takes effect only after the remaining groups on the same object are
            // checked, so one of those can still forbid presses.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop)
            break;
    }
    return true;
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    targetGraphic_ = graphic;
    RefreshState(true);
}

void Selectable::SetTransition(Transition transition)
{
    transition_ = transition;
    RefreshState(true);
}

void Selectable::SetColors(const ColorBlock& colors)
{
    colors_ = colors;
    RefreshState(true);
}

void Selectable::SetStateSprites(std::shared_ptr<Sprite> highlighted, std::shared_ptr<Sprite> pressed,
                                 std::shared_ptr<Sprite> disabled)
{
    highlightedSprite_ = std::move(highlighted);
    pressedSprite_ = std::move(pressed);
    disabledSprite_ = std::move(disabled);
    RefreshState(true);
}

void Selectable::SetDisabledAlpha(float alpha)
{
    disabledAlpha_ = Clamp01(alpha);
    RefreshState(true);
}

// The order of the tests is the priority: disabled hides pressed, and pressed hides highlighted. A
// press dragged off the widget still counts as Pressed here, while IsPressed() also needs the
// pointer inside.
Selectable::State Selectable::CurrentState() const
{
    if (!IsInteractable())
        return State::Disabled;
    if (pointerDown_)
        return State::Pressed;
    if (pointerInside_)
        return State::Highlighted;
    return State::Normal;
}

void Selectable::Load(TemplateContext& c)
{
    interactable_ = c.Bool("interactable", interactable_);
    // An absent key gives the empty string and keeps the current transition; an unknown word warns
    // and keeps it too.
    std::string transition = c.String("transition", "");
    if (transition == "none")
        transition_ = Transition::None;
    else if (transition == "colorTint")
        transition_ = Transition::ColorTint;
    else if (transition == "spriteSwap")
        transition_ = Transition::SpriteSwap;
    else if (!transition.empty())
        c.Warn("transition is not none, colorTint or spriteSwap");
    c.RefComponent("targetGraphic", loadedTarget_);
    // loadedTarget_ is read only in this deferred step. If it is still null, targetGraphic_ stays
    // as it was, which leaves room for the default that Awake picks.
    c.Later([this] {
        if (loadedTarget_)
            targetGraphic_ = loadedTarget_;
    });
    colors_.normal = c.ColorValue("normalColor", colors_.normal);
    colors_.highlighted = c.ColorValue("highlightedColor", colors_.highlighted);
    colors_.pressed = c.ColorValue("pressedColor", colors_.pressed);
    colors_.disabled = c.ColorValue("disabledColor", colors_.disabled);
    colors_.colorMultiplier = c.Float("colorMultiplier", colors_.colorMultiplier);
    colors_.fadeDuration = c.Float("fadeDuration", colors_.fadeDuration);
    if (c.Has("highlightedSprite"))
        highlightedSprite_ = c.SpriteValue("highlightedSprite");
    if (c.Has("pressedSprite"))
        pressedSprite_ = c.SpriteValue("pressedSprite");
    if (c.Has("disabledSprite"))
        disabledSprite_ = c.SpriteValue("disabledSprite");
    disabledAlpha_ = Clamp01(c.Float("disabledAlpha", disabledAlpha_));
}

void Selectable::Awake()
{
    if (!targetGraphic_)
        targetGraphic_ = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshState(true); }

// Puts the target back to its neutral look directly. The pointer flags are cleared so that the
// next OnEnable does not begin pressed or highlighted from events that came before.
void Selectable::OnDisable()
{
    pointerDown_ = false;
    pointerInside_ = false;
    fading_ = false;
    SetWantsUpdate(false);
    if (transition_ == Transition::ColorTint)
        ApplyTint(Color::White());
    else if (transition_ == Transition::SpriteSwap)
        ApplySprite(State::Normal);
}

Color Selectable::StateColor(State state) const
{
    Color c;
    switch (state) {
    case State::Normal:
        c = colors_.normal;
        break;
    case State::Highlighted:
        c = colors_.highlighted;
        break;
    case State::Pressed:
        c = colors_.pressed;
        break;
    case State::Disabled:
        c = colors_.disabled;
        break;
    }
    float k = colors_.colorMultiplier;
    // The multiplier scales alpha as well. With a multiplier of 2, the default disabled colour's
    // 0.78 becomes 1.56 and is clamped to 1, and its alpha of 0.5 becomes 1.
    return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), Clamp01(c.a * k)};
}

void Selectable::ApplyTint(Color tint)
{
    // Recorded even without a target, because RefreshState compares against it and starts fades
    // from it.
    currentTint_ = tint;
    Graphic* target = targetGraphic_.Get();
    if (!target)
        return;
    if (auto* tinted = dynamic_cast<TintedGraphic*>(target))
        tinted->SetTint(tint);
    else
        target->SetColor(tint);
}

// Going from Normal to Pressed first saves the image's sprite, then shows the pressed one. Going
// back saves nothing, since the image then holds the pressed sprite, and restores the saved one. A
// state without a sprite of its own shows the normal one. spriteState_ must change last, because
// the save depends on the state being left.
void Selectable::ApplySprite(State state)
{
    auto* image = dynamic_cast<Image*>(targetGraphic_.Get());
    if (!image)
        return;
    // The sprite shown in the normal state is whatever the game set last.
    if (!normalSpriteKnown_ || spriteState_ == State::Normal)
        normalSprite_ = image->GetSprite();
    normalSpriteKnown_ = true;
    std::shared_ptr<Sprite> wanted;
    switch (state) {
    case State::Normal:
        break;
    case State::Highlighted:
        wanted = highlightedSprite_;
        break;
    case State::Pressed:
        wanted = pressedSprite_;
        break;
    case State::Disabled:
        wanted = disabledSprite_;
        break;
    }
    image->SetSprite(wanted ? wanted : normalSprite_);
    spriteState_ = state;
}

// The group is added only once a disabled alpha below 1 asks for it. After that it is kept and set
// back to 1 when no dimming is wanted.
void Selectable::ApplyDim(State state)
{
    if (!dimGroup_) {
        if (disabledAlpha_ >= 1)
            return;
        dimGroup_ = gameObject()->AddComponent<CanvasGroup>();
    }
    dimGroup_->SetAlpha(state == State::Disabled ? disabledAlpha_ : 1.0f);
}

void Selectable::RefreshState(bool instant)
{
    if (!gameObject() || !IsActiveAndEnabled())
        return;
    State state = CurrentState();
    // Dimming comes before the transition branches, so it works with Transition::None too.
    ApplyDim(state);
    if (transition_ == Transition::SpriteSwap) {
        ApplySprite(state);
        return;
    }
    if (transition_ != Transition::ColorTint)
        return;
    Color target = StateColor(state);
    if (instant || colors_.fadeDuration <= 0) {
        fading_ = false;
        SetWantsUpdate(false);
        ApplyTint(target);
        return;
    }
    // The fading_ test matters when a fade turns back before its first step: the tint still equals
    // the normal colour, but returning here would let the fade run on to the highlighted one.
    if (target == currentTint_ && !fading_)
        return;
    // Starting from the tint on screen lets an interrupted fade turn without a jump; it gets the
    // full duration again.
    fadeFrom_ = currentTint_;
    fadeTo_ = target;
    fadeElapsed_ = 0;
    fading_ = true;
    SetWantsUpdate(true);
}

void Selectable::Update()
{
    if (!fading_) {
        SetWantsUpdate(false);
        return;
    }
    // Unscaled time keeps the fade running when game time is slowed or paused. With a duration of
    // 0.1, 0.05 seconds gives t = 0.5.
    fadeElapsed_ += GetEngine().Time().unscaledDeltaTime;
    float t = colors_.fadeDuration > 0 ? Clamp01(fadeElapsed_ / colors_.fadeDuration) : 1;
    ApplyTint(Color::Lerp(fadeFrom_, fadeTo_, t));
    if (t >= 1) {
        fading_ = false;
        SetWantsUpdate(false);
    }
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsInteractable())
        return;
    pointerDown_ = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData&)
{
    // Release, enter and exit are recorded even when the widget is not interactable, so the flags
    // stay right for when it becomes so again.
    pointerDown_ = false;
    RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    pointerInside_ = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&)
{
    pointerInside_ = false;
    RefreshState(false);
}

} // namespace engine
