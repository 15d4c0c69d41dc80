/*
 * Builds the ad and consent screens from templates and drives them until they are closed. A
 * full-screen ad goes from Show through a timed routine to Close, and its reward and close notices
 * go out through the service's Later. A banner's Load, Show and Hide lead to Place, which shows
 * the strip once the banner is both loaded and visible. Callbacks that other threads may replace
 * are copied under the mutex and called after it is released.
 */
#include "game/ads/StandInAdScreens.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/DeviceServices.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Helpers/EmptyScript.h"
#include "framework/Helpers/PlatformStringHelper.h"
#include "game/ads/StandInAdsService.h"

#include <algorithm>
#include <cmath>

namespace {

struct Creative {
    const char* sprite;
    const char* headline;
    const char* line;
};

// Each ad card advertises a part of the game.
constexpr Creative kCreatives[] = {
    {"ad_card_daily", "Daily Challenge", "A new deal every day. Win them all and fill the month with crowns."},
    {"ad_card_monthly", "Monthly Event", "Play the month's event and win every piece of its picture."},
    {"ad_card_themes", "New Themes", "Tables, card backs and faces to make the game your own."},
};

engine::GameObject* Open(const char* name)
{
    if (!engine::Engine::Exists())
        return nullptr;
    // Null covers both no engine and no such template, so callers must check it; the small helpers
    // below accept a null screen and do nothing.
    engine::GameObject* screen = engine::Engine::Get().Templates().Instantiate(name);
    if (!screen)
        engine::LogWarning("[Ads] the stand-in screen ", name, " cannot be opened");
    return screen;
}

void SetText(engine::GameObject* screen, const char* path, const std::string& text)
{
    if (engine::GameObject* object = screen ? screen->Find(path) : nullptr)
        if (auto* label = object->GetComponent<engine::Text>())
            label->SetText(text);
}

engine::Button* ButtonAt(engine::GameObject* screen, const char* path)
{
    engine::GameObject* object = screen ? screen->Find(path) : nullptr;
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

void SetActive(engine::GameObject* screen, const char* path, bool active)
{
    if (engine::GameObject* object = screen ? screen->Find(path) : nullptr)
        object->SetActive(active);
}

// The countdown and the video's progress, on the screen's own clock (real time).
engine::Routine RunFullScreen(engine::GameObject* screen, AdKind kind, std::function<void()> earned)
{
    engine::Engine& engine = engine::Engine::Get();
    const double start = engine.Time().unscaledTime;
    if (kind != AdKind::Rewarded) {
        const double countdown = kind == AdKind::AppOpen ? StandInFullScreenAd::kAppOpenCountdown
                                                         : StandInFullScreenAd::kInterstitialCountdown;
        SetActive(screen, "ad_close_button", false);
        // The time left is worked out from the start each round, so late wake-ups don't add up.
        // Rounding up shows 5 for 4.2 seconds left and 1 for 0.1. The last wait is cut to what
        // remains, so the close button isn't held back by a full quarter second.
        for (double left = countdown; left > 0; left = countdown - (engine.Time().unscaledTime - start)) {
            SetText(screen, "ad_countdown", std::to_string(static_cast<int>(std::ceil(left))));
            co_await engine::WaitForSecondsRealtime(std::min(left, 0.25));
        }
        SetText(screen, "ad_countdown", "");
        SetActive(screen, "ad_close_button", true);
        // Interstitial and app-open ads end here, so the earned callback is not called for them.
        co_return;
    }
    engine::GameObject* bar = screen->Find("ad_progress/fill");
    auto* fill = bar ? bar->GetComponent<engine::Image>() : nullptr;
    const double length = StandInFullScreenAd::kVideoSeconds;
    // With a length of 15, 3 seconds played fills the bar to 0.2 and shows "Reward in 12 s".
    for (double played = 0; played < length; played = engine.Time().unscaledTime - start) {
        if (fill)
            fill->SetFillAmount(static_cast<float>(played / length));
        SetText(screen, "ad_countdown",
                "Reward in " + std::to_string(static_cast<int>(std::ceil(length - played))) + " s");
        co_await engine::WaitForSecondsRealtime(std::min(length - played, 0.1));
    }
    // The loop leaves before drawing a full bar, so the end state is set here.
    if (fill)
        fill->SetFillAmount(1);
    SetText(screen, "ad_countdown", "Reward earned");
    earned();
}

} // namespace

StandInFullScreenAd::~StandInFullScreenAd()
{
    // The screen may already be gone, and the ad may outlive the engine, so both are checked
    // before destroying.
    if (engine::GameObject* screen = screen_.Get(); screen && engine::Engine::Exists())
        engine::Engine::Get().Destroy(screen);
}

void StandInFullScreenAd::SetOnClosed(std::function<void()> closed)
{
    std::lock_guard lock(mutex_);
    closed_ = std::move(closed);
}

void StandInFullScreenAd::Show(std::function<void()> rewardEarned)
{
    // A second Show, or one after Destroy, does nothing at all: no screen and no close notice.
    if (!CanShowAd())
        return;
    // Marked before the screen opens, so the ad is used up even if opening fails.
    shown_ = true;
    const bool rewarded = kind_ == AdKind::Rewarded;
    engine::GameObject* screen = Open(rewarded ? "standin_rewarded_ad" : "standin_fullscreen_ad");
    if (!screen) {
        // Without a screen the ad counts as closed at once, so a caller waiting for the close
        // still gets its notice; no reward is earned on this path.
        Close();
        return;
    }
    screen_ = screen;
    // The remainder keeps the index inside the table: creative 7 of 3 cards gives 1, the monthly
    // card.
    const Creative& creative = kCreatives[creative_ % std::size(kCreatives)];
    if (engine::GameObject* art = screen->Find("ad_card/creative"))
        if (auto* image = art->GetComponent<engine::Image>())
            image->SetSprite(engine::Assets::Get().GetSprite(creative.sprite));
    SetText(screen, "ad_card/headline", creative.headline);
    SetText(screen, "ad_card/line", creative.line);
    SetText(screen, "ad_badge", kind_ == AdKind::AppOpen ? "Ad  ·  Welcome back" : "Ad");
    // The button holds the ad weakly, so the screen doesn't keep it alive. This needs the ad to be
    // owned by a shared_ptr; otherwise the lock fails and the button does nothing.
    std::weak_ptr<StandInFullScreenAd> self = weak_from_this();
    if (engine::Button* close = ButtonAt(screen, "ad_close_button"))
        close->AddListener([self] {
            if (auto ad = self.lock())
                ad->Close();
        });
    StandInAdsService* service = &service_;
    // Captures the service and the callback but not the ad, so the reward doesn't depend on the ad
    // still existing. The service must outlive the routine.
    auto earned = [service, rewardEarned = std::move(rewardEarned)] {
        if (rewardEarned)
            service->Later(0, rewardEarned);
    };
    auto* holder = screen->AddComponent<Corvane::Helpers::EmptyScript>();
    holder->StartRoutine(RunFullScreen(screen, kind_, earned));
}

void StandInFullScreenAd::Close()
{
    if (engine::GameObject* screen = screen_.Get())
        engine::Engine::Get().Destroy(screen);
    screen_ = nullptr;
    std::function<void()> closed;
    {
        // Only the copy is made under the lock. A callback cleared through SetOnClosed(nullptr)
        // before this point is not called.
        std::lock_guard lock(mutex_);
        closed = closed_;
    }
    // The notice comes on the service's thread, as a network SDK's does.
    if (closed)
        service_.Later(0, closed);
}

StandInBanner::~StandInBanner()
{
    if (engine::GameObject* screen = screen_.Get(); screen && engine::Engine::Exists())
        engine::Engine::Get().Destroy(screen);
}

float StandInBanner::ScreenWidth() { return engine::Engine::Exists() ? engine::Engine::Get().ScreenSize().x : 0; }

float StandInBanner::Dpi()
{
    engine::DeviceServices* device = engine::Current().device;
    // An unknown density falls back to 160, where one point is one pixel.
    return device && device->Dpi() > 0 ? device->Dpi() : 160;
}

float StandInBanner::HeightFor(float widthPixels, float dpi)
{
    // Adaptive banners keep to about a sixth of the width, between 50 and 90 density-independent points.
    const float density = std::max(dpi, 1.0f) / 160;
    // A 1080-pixel width at 480 dpi has density 3, so 360 points wide, 54 points high and 162
    // pixels. At 320 points wide the 48 is raised to 50; at 800 the 120 is cut to 90.
    const float widthPoints = widthPixels / density;
    const float heightPoints = std::clamp(std::round(widthPoints * 0.15f), 50.0f, 90.0f);
    return std::round(heightPoints * density);
}

void StandInBanner::SetOnLoadFailed(std::function<void()> failed)
{
    std::lock_guard lock(mutex_);
    failed_ = std::move(failed);
}

void StandInBanner::SetOnLoaded(std::function<void()> loaded)
{
    std::lock_guard lock(mutex_);
    loaded_notice_ = std::move(loaded);
}

void StandInBanner::Load()
{
    // Plain names: a lambda may not capture a structured binding under C++20 clang.
    const auto roll = service_.Roll(AdKind::Banner);
    bool fills = roll.first;
    const double delay = roll.second;
    // A banner without a unit id takes the failure path, still after the rolled delay.
    if (unitId_.empty())
        fills = false;
    std::weak_ptr<StandInBanner> self = weak_from_this();
    service_.Later(delay, [self, fills] {
        auto banner = self.lock();
        // A banner dropped during the delay gets neither a strip nor a notice.
        if (!banner)
            return;
        if (fills) {
            // Set before the notice, so a listener asking for the height already gets the real one
            // if the banner is visible. Placing the strip touches scene objects, so it is posted
            // to the main thread.
            banner->loaded_ = true;
            engine::Engine::Get().MainQueue().Post([self] {
                if (auto shown = self.lock())
                    shown->Place();
            });
        }
        std::function<void()> notice;
        {
            std::lock_guard lock(banner->mutex_);
            notice = fills ? banner->loaded_notice_ : banner->failed_;
        }
        if (notice)
            notice();
    });
}

void StandInBanner::Show()
{
    visible_ = true;
    Place();
}

void StandInBanner::Hide()
{
    visible_ = false;
    Place();
}

void StandInBanner::Place()
{
    engine::GameObject* screen = screen_.Get();
    // The screen is only switched off here, so a later Show can use it again.
    if (!visible_ || !loaded_) {
        if (screen)
            screen->SetActive(false);
        return;
    }
    // The strip is made on first need; if the template can't open, the next Place tries again.
    if (!screen) {
        screen = Open("standin_banner");
        if (!screen)
            return;
        screen_ = screen;
        SetText(screen, "banner/headline", "Daily Challenge: a new deal every day");
        if (engine::GameObject* art = screen->Find("banner/creative"))
            if (auto* image = art->GetComponent<engine::Image>())
                image->SetSprite(engine::Assets::Get().GetSprite("ad_card_daily"));
    }
    screen->SetActive(true);
    // The strip's height is the banner's pixels, whatever the canvas's scale.
    auto* canvas = screen->GetComponent<engine::Canvas>();
    // Sizes are in canvas units, so 162 pixels at a scale of 1.5 become 108. A missing or zero
    // scale counts as 1 to avoid dividing by zero.
    float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    if (engine::GameObject* strip = screen->Find("banner"))
        strip->SetSizeDelta({strip->SizeDelta().x, GetHeightInPixels() / scale});
}

void StandInConsentForm::Open(Kind kind, std::function<void(const std::string&)> chosen,
                              std::function<void(const std::string&)> openUrl)
{
    // The leading :: picks the helper above; a bare Open here would name this member function.
    engine::GameObject* screen = ::Open(kind == Kind::Consent ? "standin_consent_form" : "standin_privacy_options");
    if (!screen) {
        // The empty answer goes through the main queue, so the caller isn't called back from
        // inside its own Open call.
        engine::Engine::Get().MainQueue().Post([chosen] { chosen(""); });
        return;
    }
    engine::Ref<engine::GameObject> ref = screen;
    auto answer = [ref, chosen](const std::string& choice) {
        // The form is taken down before the caller hears the choice, so the callback may open
        // another screen.
        if (engine::GameObject* open = ref.Get())
            engine::Engine::Get().Destroy(open);
        chosen(choice);
    };
    if (engine::Button* yes = ButtonAt(screen, "form/consent_button"))
        yes->AddListener([answer] { answer("granted"); });
    if (engine::Button* no = ButtonAt(screen, "form/do_not_consent_button"))
        no->AddListener([answer] { answer("denied"); });
    // Reading the policy is not an answer: the form stays open and chosen is not called.
    if (engine::Button* policy = ButtonAt(screen, "form/privacy_policy_button"))
        policy->AddListener([openUrl] { openUrl(Corvane::Helpers::PlatformStringHelper::GetString(kPrivacyUrlKey)); });
}
