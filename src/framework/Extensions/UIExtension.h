#pragma once
// Fades over whole interface parts, and countdown labels.
//
//   UIExtension::DOGraphicFade(title, 0.0f, 1.0f, 0.3f);      // a text and its shadows
//   UIExtension::DOGraphicFade(panel, 0.0f, 0.5f);            // everything under panel, from now
//   UIExtension::UpdateRemainLabel(label, eventEnd, TimeSpanExrensions::ToShortString,
//                                  [this] { Refresh(); });
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "framework/Helpers/TimeSpan.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Corvane::Extensions {

class UIExtension {
public:
    using SpanFormat = std::function<std::string(Helpers::TimeSpan)>;

    // The text's opacity from start to end over the duration; its shadow and
    // outline effects jump to start and fade to end over half the duration.
    static engine::Sequence DOGraphicFade(engine::Text* text, float start, float end, float duration);
    // The same from the current opacities.
    static engine::Sequence DOGraphicFade(engine::Text* text, float end, float duration);
    // Every graphic under the object except texts fades over the duration;
    // every active text under it takes the text form over half the duration.
    static engine::Sequence DOGraphicFade(engine::GameObject* object, float start, float end, float duration);
    static engine::Sequence DOGraphicFade(engine::GameObject* object, float end, float duration);

    // Shows format(limit - Now) at once and then every second of real time,
    // in a routine on the label; when the app clock reaches `limit`, shows
    // format(zero) and runs `action`. Nothing when the label is absent.
    // `format` defaults to TimeSpanExrensions::ToShortString.
    static engine::RoutineHandle UpdateRemainLabel(engine::Text* label, int64_t limit, SpanFormat format,
                                                   std::function<void()> action);

private:
    static engine::Sequence Fade(engine::Text* text, const float* start, float end, float duration);
    static engine::Sequence Fade(engine::GameObject* object, const float* start, float end, float duration);
    static engine::Routine CountDown(engine::Text* label, int64_t limit, SpanFormat format,
                                     std::function<void()> action);
};

} // namespace Corvane::Extensions
