#pragma once
// Internal: a timeline of tweens, intervals and callbacks. Placements are
// kept as given and laid out when the sequence starts (or is asked its
// duration), so settings made on a tween after it was appended still count.
#include "engine/tween/detail/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    enum class Placement { Append, Prepend, Join, Insert, AppendInterval, PrependInterval };

    explicit SequenceCore(TweenManager& manager);

    // False (with a warning) when the tween cannot join: started, nested already, or this sequence.
    bool Add(Placement placement, std::shared_ptr<TweenCore> tween, float seconds = 0);
    bool AddInterval(Placement placement, float seconds);
    bool AddCallback(Placement placement, std::function<void()> callback, float seconds = 0);

    double LoopDuration() const override;
    SequenceCore* AsSequence() override { return this; }

    // Calls visit(tween) for every live tween inside, nested sequences included, depth first.
    template <typename Visit> void ForEachNested(const Visit& visit)
    {
        for (size_t i = 0; i < entries_.size(); ++i) {
            std::shared_ptr<TweenCore> tween = entries_[i].tween;
            if (!tween || tween->IsKilled())
                continue;
            visit(*tween);
            if (!IsKilled() && !tween->IsKilled())
                if (SequenceCore* inner = tween->AsSequence())
                    inner->ForEachNested(visit);
        }
    }

protected:
    void Startup() override;
    void ApplyLoop(double loopTime, int64_t loop) override;
    void OnLoopBegin(int64_t loop) override;
    void RewindValues() override;
    void OnKilled(bool silent) override;

private:
    struct Entry {
        Placement placement;
        std::shared_ptr<TweenCore> tween; // null for intervals and callbacks
        std::function<void()> callback;
        float seconds = 0; // Insert: the time; intervals: the length
        double start = 0;  // laid out
        double length = 0;
        bool done = false; // finished in the current pass
    };

    bool CanChange() const;
    void Layout() const;
    void PlayForwards(double from, double to);
    void PlayBackwards(double from, double to);
    bool Alive(Entry& entry);

    mutable std::vector<Entry> entries_;
    // Entries by start time; space is kept as entries are added, so laying out allocates nothing.
    mutable std::vector<size_t> order_;
    mutable double duration_ = 0;
    mutable bool laidOut_ = false;
    double lastPosition_ = 0;
};

} // namespace engine::detail
