/*
 * Keeps one ring object per template name in a layer and fits it round a target. Follow() shows
 * the ring and opens a short window in which Update() places it again each time it runs; after
 * that the update interval is stretched until the next Follow(). Place() hides the ring when the
 * target is gone or inactive.
 */
#include "game/boards/FocusRing.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Image.h"

namespace {
// The picture is a glow with its crisp edge this far inside; more room puts the edge clear of the object.
constexpr float kGlowInset = 15;
constexpr float kGap = 6;
// Long enough for a card's flight and the pile's squeeze after it.
constexpr double kFollowSeconds = 0.6;
constexpr float kRestInterval = 3600;
} // namespace

FocusRing* FocusRing::Make(engine::GameObject* layer, const char* templateName)
{
    if (!layer)
        return nullptr;
    for (size_t i = 0; i < layer->ChildCount(); ++i)
        if (layer->Child(i)->Name() == templateName)
            if (auto* ring = layer->Child(i)->GetComponent<FocusRing>())
                return ring;
    engine::GameObject* object = layer->GetEngine().Templates().Instantiate(templateName, layer);
    if (!object)
        return nullptr;
    // The ring stays hidden until the first Follow().
    object->SetActive(false);
    // With both anchors at one point the size delta is the ring's full size, and the central pivot
    // lets Place() position it by the target's centre.
    object->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    object->SetPivot({0.5f, 0.5f});
    return object->AddComponent<FocusRing>();
}

void FocusRing::Follow(engine::GameObject* target)
{
    target_ = target;
    if (!target) {
        Hide();
        return;
    }
    gameObject()->SetActive(true);
    // Unscaled time lets the window run out even while the game's time is stopped.
    followUntil_ = GetEngine().Time().unscaledTime + kFollowSeconds;
    SetWantsUpdate(true);
    // Undoes the long interval that Update() set when the previous window ended.
    SetUpdateInterval(0);
    Place();
}

void FocusRing::Hide()
{
    target_ = nullptr;
    gameObject()->SetActive(false);
}

bool FocusRing::Shown() const { return gameObject()->ActiveSelf() && target_.Get(); }

void FocusRing::Update()
{
    Place();
    if (GetEngine().Time().unscaledTime > followUntil_)
        SetUpdateInterval(kRestInterval);
}

void FocusRing::Place()
{
    engine::GameObject* target = target_.Get();
    if (!target || target->IsDestroyed() || !target->ActiveInHierarchy()) {
        Hide();
        return;
    }
    engine::GameObject* ring = gameObject();
    // The target's rectangle is in world units: 200 wide under a layer scale of 2 becomes 100,
    // plus the margin on both sides.
    engine::Vec2 scale = ring->Parent() ? ring->Parent()->LossyScale() : engine::Vec2{1, 1};
    engine::Rect rect = target->WorldRect();
    auto* image = ring->GetComponent<engine::Image>();
    // With a multiplier of 1, or no image, the margin is 15 + 6 = 21 a side.
    float margin = kGlowInset / (image ? image->PixelsPerUnitMultiplier() : 1) + kGap;
    // In the ring's own units, which are its layer's.
    ring->SetSizeDelta({rect.width / scale.x + 2 * margin, rect.height / scale.y + 2 * margin});
    ring->SetLocalScale({1, 1});
    ring->SetPosition(rect.Center());
    ring->SetAsLastSibling();
}
