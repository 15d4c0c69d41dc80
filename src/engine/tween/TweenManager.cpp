/*
 * Keeps the list of tweens and drives it: Add and NewSequence append, Update steps the entries in
 * creation order, and the kill calls mark entries dead through KillMatching. Marking and removing
 * are separate steps. Until the manager itself goes away, entries leave the list only in Compact,
 * which does nothing while updateDepth_ is above zero, so a kill made by a callback during Update
 * never shifts the indices its loop is using. Nested tweens are skipped here and reached through
 * their sequence.
 */
#include "engine/tween/TweenManager.h"

#include "engine/tween/detail/SequenceCore.h"
#include "engine/tween/detail/TweenCore.h"

#include <algorithm>

namespace engine {

using detail::SequenceCore;
using detail::TweenCore;

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}

TweenManager::~TweenManager()
{
    // Callbacks captured by the tweens may hold handles; let them see dead tweens.
    ++updateDepth_;
    // With the depth raised, an Update or Compact reached from here returns at once.
    for (auto& t : tweens_)
        t->Kill(/*silent=*/true);
    // The tweens are destroyed from a local vector, so a captured object whose destructor reaches
    // the manager finds an empty list, not one that is half cleared.
    auto doomed = std::move(tweens_);
    tweens_.clear();
    doomed.clear();
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> core)
{
    // The handle is taken first, because the move below empties core.
    Tween handle(core);
    tweens_.push_back(std::move(core));
    return handle;
}

Sequence TweenManager::NewSequence()
{
    auto core = std::make_shared<SequenceCore>(*this);
    Sequence handle(core);
    tweens_.push_back(std::move(core));
    return handle;
}

uint64_t TweenManager::NextRandomSeed()
{
    // The state only advances by a fixed step and a copy of it is scrambled, so the same
    // SetRandomSeed value gives the same run of seeds.
    randomState_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = randomState_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return (z ^ (z >> 31)) | 1; // never 0, which means "draw one"
}

void TweenManager::Update(float scaledDelta, float unscaledDelta)
{
    // A callback that calls Update again gets nothing, so no tween is stepped by a pass within a
    // pass.
    if (updateDepth_ > 0)
        return;
    ++updateDepth_;
    // Tweens made by callbacks during this pass join it next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // The raw pointer outlives a reallocation caused by a callback adding tweens: only the
        // shared_ptr moves, and Compact can't drop the core during the pass.
        TweenCore* t = tweens_[i].get();
        if (t->IsKilled() || t->IsNested() || t->IsPaused())
            continue;
        if (!t->TargetAlive()) {
            t->Kill(/*silent=*/true);
            continue;
        }
        const float dt = t->Mode() == TimeMode::Unscaled ? unscaledDelta : scaledDelta;
        if (dt <= 0)
            continue;
        t->Step(dt);
        // A callback inside Step may have killed the tween already; the second test keeps it from
        // being killed twice.
        if (t->IsCompleted() && !t->IsKilled())
            t->Kill(/*silent=*/false);
    }
    --updateDepth_;
    Compact();
}

void TweenManager::Compact()
{
    if (updateDepth_ > 0)
        return;
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->IsKilled() || t->IsNested(); });
}

bool TweenManager::HasActive(bool scaledTimeRunning) const
{
    for (auto& t : tweens_)
        if (!t->IsKilled() && !t->IsNested() && !t->IsPaused() &&
            (scaledTimeRunning || t->Mode() == TimeMode::Unscaled))
            return true;
    return false;
}

int TweenManager::ActiveCount() const
{
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->IsKilled() && !t->IsNested(); }));
}

template <typename Match> int TweenManager::KillMatching(const Match& match, bool complete, bool silent)
{
    int killed = 0;
    // Completion callbacks may add tweens; only those present now are looked at.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // The copy keeps the core alive while its callbacks run, even if they change the list.
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (t->IsKilled() || t->IsNested())
            continue;
        if (match(*t)) {
            if (complete)
                t->CompleteNow();
            t->Kill(silent);
            ++killed;
            continue;
        }
        // Only a sequence that didn't match itself is searched. One that matched counts as one
        // kill whatever it holds, so KillAll on a lone sequence of three tweens returns 1.
        if (SequenceCore* sequence = t->AsSequence())
            sequence->ForEachNested([&](TweenCore& inner) {
                if (!match(inner))
                    return;
                if (complete)
                    inner.GotoElapsed(inner.SlotLength());
                inner.Kill(silent);
                ++killed;
            });
    }
    Compact();
    return killed;
}

template <typename Match> bool TweenManager::AnyLive(const Match& match) const
{
    for (auto& t : tweens_) {
        if (t->IsKilled() || t->IsNested())
            continue;
        if (match(*t))
            return true;
        // The walk over nested tweens can't be stopped early; once found is true, the remaining
        // ones are passed over without calling match.
        bool found = false;
        if (SequenceCore* sequence = t->AsSequence())
            sequence->ForEachNested([&](TweenCore& inner) { found = found || match(inner); });
        if (found)
            return true;
    }
    return false;
}

void TweenManager::KillTarget(const Object* target)
{
    if (!target)
        return;
    KillMatching([target](const TweenCore& t) { return t.Concerns(target); }, false, /*silent=*/true);
}

int TweenManager::Kill(const Object* target, bool complete)
{
    if (!target)
        return 0;
    return KillMatching([target](const TweenCore& t) { return t.Concerns(target); }, complete, false);
}

int TweenManager::Kill(const TweenId& id, bool complete)
{
    // Two unset ids compare equal, so without this test an unset id would match the tweens whose
    // own id is unset.
    if (!id.IsSet())
        return 0;
    return KillMatching([&id](const TweenCore& t) { return t.Id() == id; }, complete, false);
}

int TweenManager::KillAll(bool complete)
{
    return KillMatching([](const TweenCore&) { return true; }, complete, false);
}

bool TweenManager::IsTweening(const Object* target) const
{
    // A tween whose target is gone can stay listed until the next Update; TargetAlive keeps it
    // from counting.
    return target &&
           AnyLive([target](const TweenCore& t) { return t.Concerns(target) && t.TargetAlive() && !t.IsCompleted(); });
}

bool TweenManager::IsTweening(const TweenId& id) const
{
    return id.IsSet() && AnyLive([&id](const TweenCore& t) { return t.Id() == id && !t.IsCompleted(); });
}

} // namespace engine
