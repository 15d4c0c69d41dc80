#pragma once
// Runs the app: opens the data folder and the platform services, makes the
// engine, calls the game's start hook, then drives frames in a window or
// headless (optionally from a script) until the app quits.
//
//   engine::AppHost host(commandLine, identity);
//   return host.Run({.start = [](engine::Engine& e) { BuildFirstScreen(e); },
//                    .quit = [] { SaveEverything(); }});
#include "engine/app/AppIdentity.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace engine {

class Engine;

struct AppHooks {
    std::function<void(Engine&)> start;
    // After the components heard of it.
    std::function<void(bool paused)> pause;
    std::function<void(bool focused)> focus;
    std::function<void()> quit;
};

class AppHost {
public:
    // Run()'s answer when another process already runs on the data folder.
    static constexpr int kExitAlreadyRunning = 3;

    AppHost(CommandLine commandLine, AppIdentity identity);
    ~AppHost();

    int Run(AppHooks hooks);

    // Used by the drivers and the script.
    Engine& GetEngine();
    const CommandLine& Options() const { return options_; }
    void Frame(double realSeconds);
    void Resize(int width, int height);
    void Pause(bool paused);
    void Focus(bool focused);
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    // Draws now (whatever changed) and writes the picture; false with a log line on failure.
    bool Screenshot(const std::string& path);
    // Moves the app to the background: the window minimises, headless pauses.
    void MoveToBackground();
    // Full screen on the window's display and back (F11); headless has nothing to change.
    void ToggleFullScreen();
    // Full screen at the desktop's resolution, remembered for the next start
    // with the window's frame; headless runs only note it.
    void SetFullscreen(bool on);
    bool IsFullscreen() const;

private:
    struct Impl;
    int RunWindow();
    int RunHeadless();
    void HandleEvent(const SDL_Event& event);
    Vec2 ToPixels(int x, int y) const;
    void ApplySafeArea(int width, int height);

    CommandLine options_;
    AppIdentity identity_;
    AppHooks hooks_;
    std::unique_ptr<Impl> impl_;
    bool quitRequested_ = false;
    bool quitHandled_ = false;
};

} // namespace engine
