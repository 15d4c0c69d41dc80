#include "game/SoliatireApp.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/media/DecodeAhead.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/LocaleTag.h"
#include "engine/store/PrefsStore.h"
#include "engine/template/TemplateLoader.h"
#include "framework/Audios/AudioManager.h"
#include "framework/Helpers/PlatformHelper.h"
#include "framework/Helpers/PlatformStringHelper.h"
#include "framework/Helpers/StreamAssetHelper.h"
#include "framework/Loaders/LoaderHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScreenOrientations/ScreenOrientationManager.h"
#include "game/ads/MyAdHelper.h"
#include "game/configs/BuiltInPokerFaces.h"
#include "game/configs/PokerThemeConfig.h"
#include "game/datas/ChallengeData.h"
#include "game/datas/GameData.h"
#include "game/helpers/AnalyticsHelper.h"
#include "game/helpers/DirtHelper.h"
#include "game/helpers/GameHelper.h"
#include "game/helpers/MonthlyActivityHelper.h"
#include "game/helpers/MyGameHelper.h"
#include "game/helpers/SolutionHelper.h"
#include "game/helpers/ThemeHelper.h"
#include "game/scenes/GameControl.h"
#include "game/uis/LoadingCanvas.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <locale>
#include <time.h>

namespace {

using Corvane::Loaders::LoaderHelper;
using Corvane::ScenesManager::BaseScene;
using Corvane::ScenesManager::MySceneManager;
using Corvane::ScreenOrientations::CorvaneOrientation;
using Corvane::ScreenOrientations::ScreenOrientationManager;

constexpr const char* kListenerKey = "SoliatireApp";

double CpuMilliseconds(clockid_t clock)
{
    timespec spent{};
    if (clock_gettime(clock, &spent) != 0)
        return 0;
    return static_cast<double>(spent.tv_sec) * 1000.0 + static_cast<double>(spent.tv_nsec) / 1e6;
}

bool MayTurn()
{
    GameState state = GameData::Get().gameState;
    return MySceneManager::Get().SceneCount() <= 1 && (state == GameState::Ready || state == GameState::Gaming);
}

} // namespace

std::string SoliatireApp::TableTemplateFor(CorvaneOrientation orientation, float width, float height)
{
    if (orientation == CorvaneOrientation::Portrait)
        return "Vertical/PlayScene";
    float longer = std::max(width, height);
    float shorter = std::max(1.0f, std::min(width, height));
    return longer / shorter < 1.5f ? "Horizontal_4_3/PlayScene" : "Horizontal/PlayScene";
}

std::string SoliatireApp::ChooseThemeBundle(bool themePlayer, int remoteTheme2026, bool supportLandscape)
{
    if (supportLandscape)
        return kClassicTheme;
    return themePlayer && remoteTheme2026 >= 1 ? kClassic2026Theme : kClassicTheme;
}

int SoliatireApp::TargetFrameRate(double refreshRate)
{
    if (!std::isfinite(refreshRate))
        return 30;
    return std::trunc(refreshRate) >= 60 ? 120 : 30;
}

double SoliatireApp::SlowStartSeconds(const std::string& stored)
{
    // atof reads "nan" and "inf" too; NaN would slip through a clamp, and each
    // pause held to 30 s would still add up to minutes.
    double seconds = std::atof(stored.c_str());
    if (std::isnan(seconds) || seconds <= 0)
        return 0;
    return std::min(seconds, 30.0 / kSlowStartPauses);
}

void SoliatireApp::Start() { StartRoutine(Run()); }

engine::Routine SoliatireApp::SlowStartPause()
{
    if (slowStart_ > 0)
        co_await engine::WaitForSecondsRealtime(slowStart_);
}

void SoliatireApp::LogSystemLanguage()
{
    engine::DeviceServices* device = engine::Current().device;
    std::string code = device ? device->Language() : std::string();
    std::string_view name =
        Corvane::Helpers::PlatformHelper::EnglishLanguageName(engine::SplitLocaleTag(code).language);
    engine::LogWarning("systemLanguage = ", name.empty() ? std::string_view("Unknow") : name);
}

engine::Routine SoliatireApp::Run()
{
    engine::Engine& e = GetEngine();
    engine::Services& services = engine::Current();
    if (services.prefs)
        if (auto slow = services.prefs->Get(kSlowStartKey))
            slowStart_ = SlowStartSeconds(*slow);
    // As if the help pages had been shown in this run already.
    if (services.noTutorial)
        GameHelper::is_tip_help_part = true;

    co_await engine::NextFrame();
    // Numbers read and print with a point everywhere.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    AnalyticsHelper::Initialized();
    // The deal tables are checked on a worker while the loading screen comes up.
    SolutionHelper::ReadAhead();
    co_await Corvane::Helpers::StreamAssetHelper::Initialize();
    co_await LoaderHelper::LoadingBundle(kLocalBundle);
    // The loading screen, for the orientation the device has now.
    ScreenOrientationManager* orientations = ScreenOrientationManager::Get();
    CorvaneOrientation orientation = orientations->corvaneOrientation();
    const char* loadingScreen =
        orientation == CorvaneOrientation::Landscape ? "loading_canvas_horizontal" : "loading_canvas_vertical";
    // Its pictures decode side by side while the template is built.
    e.Templates().DecodePicturesAhead(loadingScreen);
    loading_ = e.Templates().Instantiate(loadingScreen);
    auto bar = [this]() -> LoadingCanvas* {
        engine::GameObject* screen = loading_.Get();
        return screen ? screen->GetComponent<LoadingCanvas>() : nullptr;
    };
    if (LoadingCanvas* canvas = bar())
        canvas->StartLoading(0.8f, 5.0f);
    co_await engine::NextFrame();
    co_await SlowStartPause();
    bool supportLandscape = orientations->SupportLandscape();
    if (services.device && !services.device->HasNotificationPermission())
        services.device->RequestNotificationPermission([](bool) {});
    LogSystemLanguage();
    // The theme's pictures decode on workers until its step takes them.
    ThemeHelper::DecodePicturesAhead(e.ScreenSize());
    if (services.device)
        services.device->SetSustainedPerformanceMode(true);
    co_await LoaderHelper::LoadingBundle(kCommonBundle);
    co_await SlowStartPause();
    // The table theme.
    std::string theme = ChooseThemeBundle(GameData::Get().theme_player, AnalyticsHelper::GetIntValue("game_theme_2026"),
                                          supportLandscape);
    DirtHelper::StartTheme(theme);
    co_await LoaderHelper::LoadingBundle(theme);
    // The table's pictures decode on workers while the later steps run.
    {
        engine::Vec2 screen = e.ScreenSize();
        e.Templates().DecodePicturesAhead(TableTemplateFor(orientation, screen.x, screen.y));
    }
    co_await SlowStartPause();
    Corvane::Helpers::PlatformStringHelper::SetRemoteReader(
        [](const std::string& key) { return AnalyticsHelper::GetStringValue(key); });
    co_await Corvane::Helpers::PlatformStringHelper::StartInitialized();
    StartRoutine(MyGameHelper::StartInitialized());
    Corvane::Audios::AudioManager::GetSound()->SetVolume(GameData::Get()._SettingData.isSound ? 1.0f : 0.0f);
    // The screen never sleeps while the app is up (SDL keeps the screen saver off), and
    // the input layer handles one touch at a time.
    e.Time().targetFrameRate = TargetFrameRate(services.device ? services.device->RefreshRate() : 60);
    co_await ThemeHelper::Initialize();
    if (!PokerThemeConfig::Get() || !PokerThemeConfig::Get()->HasSheet()) {
        engine::LogWarning("no card face set could be loaded; using the built-in faces");
        PokerThemeConfig::Initialize(BuiltInPokerFaces::Faces());
    }
    co_await SlowStartPause();
    co_await SolutionHelper::Initialize();
    co_await MonthlyActivityHelper::StartInitialized();
    ChallengeData::Get();
    co_await SlowStartPause();
    // The records, then the table.
    GameData& data = GameData::Get();
    if (data.install_player) {
        // Saved with the record's next save.
        data.install_player = false;
        AnalyticsHelper::LogEvent("install_player");
    }
    orientations->SetRotationGuard(MayTurn);
    UpdateOrientation(orientation);
    orientations->RemoveListener(kListenerKey);
    orientations_ = orientations;
    orientations->AddListener(kListenerKey, [this](CorvaneOrientation turned) { UpdateOrientation(turned); });
    StartRoutine(ReportPlayable());
    AnalyticsHelper::LogEvent("realtime_start", std::llround(std::nearbyint(e.Time().unscaledTime)));
    if (LoadingCanvas* canvas = bar())
        canvas->StartLoading(1.0f, 0.25f);
    co_await engine::WaitForSecondsRealtime(0.25);
    if (engine::GameObject* screen = loading_.Get())
        e.Destroy(screen);
    loading_ = nullptr;
    // The loading screen is gone at the end of this frame; its pictures go with it.
    co_await engine::NextFrame();
    engine::Assets::Get().ReleaseUnused();
    engine::DecodeAhead::Forget();
    co_await engine::WaitForSecondsRealtime(5.0);
    engine::Log("memory at rest: deal tables ", SolutionHelper::TableBytes() / 1024, " KiB");
    // The background downloads. The event moves on at its end also while its downloads still wait for the server.
    StartRoutine(MonthlyActivityHelper::NextDownload());
    StartRoutine([]() -> engine::Routine {
        co_await MonthlyActivityHelper::StartDownload();
        co_await MonthlyActivityHelper::StartRewardDownload();
    }());
    co_await ThemeHelper::StartDownload();
}

engine::Routine SoliatireApp::ReportPlayable()
{
    // The work so far includes the table's first drawing.
    co_await engine::NextFrame();
    engine::Engine& e = GetEngine();
    engine::Log("start-up work ", std::lround(e.WorkSeconds() * 1000), " ms in ", e.Time().frameCount, " frames");
    // Load on the machine stretches the time above; the processor's time since launch does not.
    engine::Log("start-up processor time ", std::lround(CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID)),
                " ms on the main thread, ", std::lround(CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID)), " ms on all threads");
    co_await engine::WaitUntil([] {
        GameState state = GameData::Get().gameState;
        return GameControl::Get() && (state == GameState::Ready || state == GameState::Gaming);
    });
    engine::Log("table playable ", std::lround(GetEngine().Time().unscaledTime * 1000), " ms after start");
}

void SoliatireApp::UpdateOrientation(CorvaneOrientation orientation)
{
    if (GameControl* table = GameControl::Get())
        table->Save_game();
    engine::Vec2 screen = GetEngine().ScreenSize();
    std::string name = TableTemplateFor(orientation, screen.x, screen.y);
    BaseScene* opened = MySceneManager::Get().Navigation(name);
    if (!opened && orientation != CorvaneOrientation::Portrait)
        opened = MySceneManager::Get().Navigation(TableTemplateFor(CorvaneOrientation::Portrait, 0, 0));
    engine::Log("table screen ", name, opened ? "" : " could not be opened");
    // No banner in landscape; back in portrait the one made before shows again.
    MyAdHelper::RecoverBanner();
    if (GameControl* table = GameControl::Get())
        table->UpdateLayouts();
}

void SoliatireApp::OnApplicationPause(bool pause)
{
    if (pause == isPause)
        return;
    isPause = pause;
    float now = static_cast<float>(GetEngine().Time().unscaledTime);
    if (pause) {
        if (engine::Current().prefs)
            engine::Current().prefs->Flush();
    } else if (now - realtimeSinceStartup >= AnalyticsHelper::GetFloatValue("openAdWithIntervals")) {
        MyAdHelper::ShowAppOpenAd();
    }
    realtimeSinceStartup = now;
}

void SoliatireApp::OnDestroy()
{
    // Their threads answer through the engine's queue, which goes with the engine.
    MyAdHelper::Shutdown();
    AnalyticsHelper::Shutdown();
    // The listener holds this object; the manager may outlive it.
    if (ScreenOrientationManager* orientations = orientations_.Get())
        orientations->RemoveListener(kListenerKey);
}

void SoliatireApp::OnApplicationQuit()
{
    if (engine::Current().prefs)
        engine::Current().prefs->Flush();
}
