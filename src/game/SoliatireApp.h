#pragma once
// The start-up object: opens the content bundles while a loading screen
// fills its bar, prepares the records and catalogues, opens the table screen
// that suits the orientation, then starts the background downloads. It lives
// for the whole run: it switches the table screen when the orientation
// changes, and flushes the stored data when the app goes to the background
// or quits.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/ScreenOrientations/CorvaneOrientation.h"

#include <string>

namespace engine {
class GameObject;
}
class LoadingCanvas;
namespace Corvane::ScreenOrientations {
class ScreenOrientationManager;
}

class SoliatireApp : public engine::Component {
    ENGINE_COMPONENT(SoliatireApp)
public:
    static constexpr const char* kLocalBundle = "local.assetbundle";
    static constexpr const char* kCommonBundle = "common.assetbundle";
    static constexpr const char* kClassicTheme = "classic.assetbundle";
    static constexpr const char* kClassic2026Theme = "classic_2026.assetbundle";
    static constexpr const char* kNotificationPermission = "android.permission.POST_NOTIFICATIONS";
    // A debugging aid: seconds start-up waits after each of its loading
    // steps, so the loading screen can be watched.
    static constexpr const char* kSlowStartKey = "debug_slow_start";

    bool isPause = false;
    float realtimeSinceStartup = 0;

    void Start() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Opens the table screen for the orientation; a table in play is saved first.
    void UpdateOrientation(Corvane::ScreenOrientations::CorvaneOrientation orientation);

    // "Vertical/PlayScene", or for landscape "Horizontal_4_3/PlayScene" below
    // a 1.5 side ratio and "Horizontal/PlayScene" from it on.
    static std::string TableTemplateFor(Corvane::ScreenOrientations::CorvaneOrientation orientation, float width,
                                        float height);
    // The theme bundle: the 2026 one only for a player marked for it while
    // the remote setting asks for it, and never where landscape is offered.
    static std::string ChooseThemeBundle(bool themePlayer, int remoteTheme2026, bool supportLandscape);
    // 120 frames a second on displays of 60 Hz and more, else 30.
    static int TargetFrameRate(double refreshRate);
    // Start-up pauses this many times when debug_slow_start is set.
    static constexpr int kSlowStartPauses = 5;
    // The stored debug_slow_start as seconds for each pause.
    static double SlowStartSeconds(const std::string& stored);

private:
    engine::Routine Run();
    engine::Routine SlowStartPause();
    // Logs start-up's own work once the table is drawn, and when it has dealt and takes taps.
    engine::Routine ReportPlayable();
    void LogSystemLanguage();

    engine::Ref<engine::GameObject> loading_;
    engine::Ref<Corvane::ScreenOrientations::ScreenOrientationManager> orientations_;
    double slowStart_ = 0;
};
