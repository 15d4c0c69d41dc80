/*
 * Forwards the timeline-building calls of a Sequence handle to the SequenceCore behind it. Each
 * method resolves the weak handle, passes on the tween, interval or callback with its placement,
 * and returns the handle for chaining. If the core is gone or is not a sequence, the call does
 * nothing and the chain still continues.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/detail/SequenceCore.h"

namespace engine {
namespace {

using Placement = detail::SequenceCore::Placement;

// The result is a plain pointer that does not keep the core alive, so use it at once and never
// store it.
detail::SequenceCore* AsSequence(const std::weak_ptr<detail::TweenCore>& core)
{
    auto locked = core.lock();
    return locked ? locked->AsSequence() : nullptr;
}

} // namespace

Sequence& Sequence::Append(const Tween& tween)
{
    if (auto* s = AsSequence(core_))
        s->Add(Placement::Append, tween.core_.lock());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween)
{
    if (auto* s = AsSequence(core_))
        s->Add(Placement::Prepend, tween.core_.lock());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    if (auto* s = AsSequence(core_))
        s->Add(Placement::Join, tween.core_.lock());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween)
{
    if (auto* s = AsSequence(core_))
        s->Add(Placement::Insert, tween.core_.lock(), seconds);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (auto* s = AsSequence(core_))
        s->AddInterval(Placement::AppendInterval, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    if (auto* s = AsSequence(core_))
        s->AddInterval(Placement::PrependInterval, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    // The callback is moved into the timeline; with a dead handle it is simply dropped.
    if (auto* s = AsSequence(core_))
        s->AddCallback(Placement::Append, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback)
{
    if (auto* s = AsSequence(core_))
        s->AddCallback(Placement::Insert, std::move(callback), seconds);
    return *this;
}

} // namespace engine
