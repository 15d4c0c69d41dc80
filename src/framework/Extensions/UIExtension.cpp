/*
 * Builds fade sequences for texts and object trees, and runs countdown labels as routines. The
 * public fades all lead to the two Fade methods, where a null `start` means fading from the
 * present opacity. The object form calls the text form for each active text, and that one calls
 * FadeEffect for each shadow. UpdateRemainLabel prepares the format and first text, then hands
 * over to CountDown.
 */
#include "framework/Extensions/UIExtension.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenOps.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "framework/Extensions/TimeSpanExrensions.h"
#include "framework/Helpers/MySystemHelper.h"

namespace Corvane::Extensions {
namespace {

engine::Tween FadeEffect(engine::Shadow* effect, const float* start, float end, float duration)
{
    // The start value is applied right away, not when the tween first runs, and is read only
    // during this call.
    if (start)
        effect->SetEffectColor(effect->EffectColor().WithAlpha(*start));
    engine::Ref<engine::Shadow> ref = effect;
    return engine::DOTo([ref] { return ref ? ref->EffectColor().a : 0.0f; },
                        [ref](float alpha) {
                            if (ref)
                                ref->SetEffectColor(ref->EffectColor().WithAlpha(alpha));
                        },
                        end, duration)
        .SetTarget(effect);
}

} // namespace

engine::Sequence UIExtension::Fade(engine::Text* text, const float* start, float end, float duration)
{
    if (!text)
        return {};
    engine::Sequence fade = engine::NewSequence();
    if (start)
        text->SetAlpha(*start);
    // Everything is inserted at time 0, so the text and its effects fade side by side and the
    // sequence lasts as long as the text's own fade.
    fade.Insert(0, engine::DOFade(text, end, duration));
    for (engine::Shadow* effect : text->gameObject()->GetComponents<engine::Shadow>())
        fade.Insert(0, FadeEffect(effect, start, end, duration / 2));
    fade.SetTarget(text);
    return fade;
}

engine::Sequence UIExtension::Fade(engine::GameObject* object, const float* start, float end, float duration)
{
    if (!object)
        return {};
    engine::Sequence fade = engine::NewSequence();
    for (engine::Graphic* graphic : object->GetComponentsInChildren<engine::Graphic>()) {
        // Texts are graphics too; without this skip they would get a second, competing fade
        // besides the one below.
        if (dynamic_cast<engine::Text*>(graphic))
            continue;
        if (start)
            graphic->SetAlpha(*start);
        fade.Insert(0, engine::DOFade(graphic, end, duration));
    }
    // The halving adds up: with a duration of 1, graphics take 1 second, texts 0.5 and the shadows
    // of texts 0.25. A text that is not active and enabled gets neither the start value nor a
    // tween.
    for (engine::Text* text : object->GetComponentsInChildren<engine::Text>())
        if (text->IsActiveAndEnabled())
            fade.Insert(0, Fade(text, start, end, duration / 2));
    fade.SetTarget(object);
    return fade;
}

engine::Sequence UIExtension::DOGraphicFade(engine::Text* text, float start, float end, float duration)
{
    return Fade(text, &start, end, duration);
}

engine::Sequence UIExtension::DOGraphicFade(engine::Text* text, float end, float duration)
{
    return Fade(text, nullptr, end, duration);
}

engine::Sequence UIExtension::DOGraphicFade(engine::GameObject* object, float start, float end, float duration)
{
    return Fade(object, &start, end, duration);
}

engine::Sequence UIExtension::DOGraphicFade(engine::GameObject* object, float end, float duration)
{
    return Fade(object, nullptr, end, duration);
}

// The parameters are taken by value because the routine outlives the call that starts it. The
// clock is read again on each pass, so late wake-ups do not add up. With 2.5 seconds left it shows
// 2.5, 1.5 and 0.5, then zero on the next wake. A limit already passed skips the loop and goes
// straight to zero and the action.
engine::Routine UIExtension::CountDown(engine::Text* label, int64_t limit, SpanFormat format,
                                       std::function<void()> action)
{
    for (int64_t now = Helpers::MySystemHelper::Now(); now < limit; now = Helpers::MySystemHelper::Now()) {
        label->SetText(format(Helpers::TimeSpan::FromTicks(limit - now)));
        co_await engine::WaitForSecondsRealtime(1);
    }
    label->SetText(format(Helpers::TimeSpan{}));
    if (action)
        action();
}

engine::RoutineHandle UIExtension::UpdateRemainLabel(engine::Text* label, int64_t limit, SpanFormat format,
                                                     std::function<void()> action)
{
    if (!label)
        return {};
    // Calling an empty std::function would throw, so the default is put in before the first use.
    if (!format)
        format = [](Helpers::TimeSpan span) { return TimeSpanExrensions::ToShortString(span); };
    // This has to come before the routine is started, since `format` is moved away there.
    label->SetText(format(Helpers::TimeSpan::FromTicks(limit - Helpers::MySystemHelper::Now())));
    return label->StartRoutine(CountDown(label, limit, std::move(format), std::move(action)));
}

} // namespace Corvane::Extensions
