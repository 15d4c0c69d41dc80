/*
 * Reads and writes the animated properties through one common value type, so the tweeners need not
 * know which class they animate. The property selects both the cast of the target and the getter
 * or setter, with ReadProperty and WriteProperty as mirror images. Values travel in up to four
 * channels, and ChannelCount tells how many of them a property uses. No state is kept between
 * calls.
 */
#include "engine/tween/detail/TweenProperty.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::detail {
namespace {

// The target's type follows from the property, fixed when the tween was made.
GameObject& AsObject(Object* target) { return *static_cast<GameObject*>(target); }
// The casts are unchecked: a target of another class, or a null one, is undefined behaviour, so
// property and target must be chosen together.
Graphic& AsGraphic(Object* target) { return *static_cast<Graphic*>(target); }
CanvasGroup& AsGroup(Object* target) { return *static_cast<CanvasGroup*>(target); }

} // namespace

// ShakeTweener relies on this to decide whether the second channel gets an offset, so a count must
// agree with what ReadProperty fills and WriteProperty uses.
int ChannelCount(TweenProperty property)
{
    switch (property) {
    // None reports four channels although nothing is read from or written to a target for it.
    case TweenProperty::None:
        return 4;
    case TweenProperty::Position:
    case TweenProperty::LocalPosition:
    case TweenProperty::AnchoredPosition:
    case TweenProperty::Scale:
    case TweenProperty::SizeDelta:
        return 2;
    case TweenProperty::Rotation:
    case TweenProperty::LocalRotation:
        return 1;
    case TweenProperty::GraphicColor:
        return 4;
    case TweenProperty::GraphicAlpha:
    case TweenProperty::GroupAlpha:
        return 1;
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new property is missing from the switch.
    return 0;
}

// Needed beside ChannelCount, which gives 1 for alphas as well as for angles.
bool IsRotation(TweenProperty property)
{
    return property == TweenProperty::Rotation || property == TweenProperty::LocalRotation;
}

// A new property needs a case here and in WriteProperty, using the same space and unit. Otherwise
// writing back a value just read would move the target.
TweenValue ReadProperty(TweenProperty property, Object* target)
{
    switch (property) {
    // The target is not touched for None, so it may be null here, as in WriteProperty.
    case TweenProperty::None:
        return {};
    case TweenProperty::Position:
        return TweenValue::Of(AsObject(target).Position());
    case TweenProperty::LocalPosition:
        return TweenValue::Of(AsObject(target).LocalPosition());
    case TweenProperty::AnchoredPosition:
        return TweenValue::Of(AsObject(target).AnchoredPosition());
    case TweenProperty::Scale:
        return TweenValue::Of(AsObject(target).LocalScale());
    case TweenProperty::SizeDelta:
        return TweenValue::Of(AsObject(target).SizeDelta());
    case TweenProperty::Rotation:
        return TweenValue::Of(AsObject(target).WorldRotation());
    case TweenProperty::LocalRotation:
        return TweenValue::Of(AsObject(target).LocalRotation());
    case TweenProperty::GraphicColor:
        return TweenValue::Of(AsGraphic(target).GetColor());
    case TweenProperty::GraphicAlpha:
        return TweenValue::Of(AsGraphic(target).Alpha());
    case TweenProperty::GroupAlpha:
        return TweenValue::Of(AsGroup(target).Alpha());
    }
    return {};
}

// Sets the whole property, not a difference: a shake that read position (3, 4) and has offset (1,
// -2) passes (4, 2). When two tweens write the same property in a frame, the later write stands.
void WriteProperty(TweenProperty property, Object* target, const TweenValue& value)
{
    switch (property) {
    case TweenProperty::None:
        return;
    case TweenProperty::Position:
        AsObject(target).SetPosition(value.AsVec2());
        return;
    case TweenProperty::LocalPosition:
        AsObject(target).SetLocalPosition(value.AsVec2());
        return;
    case TweenProperty::AnchoredPosition:
        AsObject(target).SetAnchoredPosition(value.AsVec2());
        return;
    case TweenProperty::Scale:
        AsObject(target).SetLocalScale(value.AsVec2());
        return;
    case TweenProperty::SizeDelta:
        AsObject(target).SetSizeDelta(value.AsVec2());
        return;
    case TweenProperty::Rotation:
        // Single-number properties, angles and alphas alike, use channel 0 and ignore the rest.
        AsObject(target).SetWorldRotation(value.v[0]);
        return;
    case TweenProperty::LocalRotation:
        AsObject(target).SetLocalRotation(value.v[0]);
        return;
    case TweenProperty::GraphicColor:
        AsGraphic(target).SetColor(value.AsColor());
        return;
    case TweenProperty::GraphicAlpha:
        // Goes through the alpha setter, so an alpha tween needs no colour from the caller.
        AsGraphic(target).SetAlpha(value.v[0]);
        return;
    case TweenProperty::GroupAlpha:
        AsGroup(target).SetAlpha(value.v[0]);
        return;
    }
}

} // namespace engine::detail
