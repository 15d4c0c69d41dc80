/*
 * Starts and drives the game on a desktop. Run takes the data folder's lock, opens the preference
 * store, builds the device, audio and asset services, then the Engine, and ends in one of two
 * loops: RunHeadless with fixed steps of 1/60 s, or RunWindow, which sleeps until an event, a
 * frame or timed work is due. Both advance the game through Frame. SDL events reach the engine
 * through HandleEvent, which also turns window changes into Resize, Pause and Focus. Quit can be
 * reached from several places and sends its notices once.
 */
#include "engine/app/AppHost.h"

#include "engine/app/ContentRoots.h"
#include "engine/app/InstanceBeacon.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/WindowKeeper.h"
#include "engine/assets/BundleAssetProvider.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/input/EventSystem.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DesktopDeviceServices.h"
#include "engine/platform/DeviceClock.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/routine/BackgroundWork.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/store/DataFolder.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/SqlitePrefsStore.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

namespace engine {
namespace {

// Real seconds after start at which a silent sound device gives up its
// subsystem: late enough to stay out of start-up.
constexpr double kReleaseSilentAudioSeconds = 10;
// When the window logs what its pictures and fonts take (bench/app/memory_figures.sh reads it).
constexpr double kMemoryReportSeconds = 5;

double Mib(int64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Tells RunWindow which events earn a frame at once. Pointer motion, the wheel and typed text are
// left out, so they do not bring a frame forward.
bool IsPress(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
        return true;
    default:
        return false;
    }
}

} // namespace

// Holds what Run builds. Members that ~AppHost does not release itself are destroyed in reverse
// order of declaration, so the device and the window keeper go before the preference store they
// were given, and the lock goes last, once the store is gone.
struct AppHost::Impl {
    std::unique_ptr<DataFolderLock> lock;
    std::unique_ptr<SqlitePrefsStore> prefs;
    std::unique_ptr<WindowKeeper> windowKeeper;
    std::unique_ptr<DesktopDeviceServices> device;
    std::unique_ptr<SdlAudioDevice> audio;
    std::unique_ptr<BundleAssetProvider> assets;
    CurlHttpClient http;
    DeviceClock clock;
    Services services;
    std::unique_ptr<ServicesScope> scope;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<Engine> engine;
    Uint32 wakeEvent = 0;
    std::unique_ptr<InstanceBeacon> beacon;
    Uint32 raiseEvent = 0;
    // Taken when the AppHost is constructed, so the logged start-up times include everything Run
    // does before the first frame.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    bool firstFrameLogged = false;
};

AppHost::AppHost(CommandLine commandLine, AppIdentity identity)
    : options_(std::move(commandLine)), identity_(std::move(identity)), impl_(std::make_unique<Impl>())
{
}

AppHost::~AppHost()
{
    impl_->beacon.reset(); // its thread posts SDL events
    // The engine's tree holds textures and sounds: it goes before the devices.
    impl_->engine.reset();
    // The renderer draws into the window and so goes before SDL_DestroyWindow; SDL_Quit comes
    // after the window and the fonts.
    impl_->renderer.reset();
    impl_->scope.reset();
    impl_->audio.reset();
    if (impl_->window)
        SDL_DestroyWindow(impl_->window);
    FontLibrary::Shutdown();
    SDL_Quit();
}

Engine& AppHost::GetEngine() { return *impl_->engine; }

// Returns kExitAlreadyRunning when another instance holds the folder, 1 when a part cannot be set
// up, 2 for a --clock value that cannot be parsed, and otherwise the code of the chosen loop. The
// hooks are kept for the start, pause, focus and quit moments.
int AppHost::Run(AppHooks hooks)
{
    hooks_ = std::move(hooks);
    std::filesystem::path dataDir =
        options_.dataDir.empty() ? DataFolder::DefaultDir(identity_.name) : std::filesystem::path(options_.dataDir);
    // The lock comes before anything is written, even the probe of CheckWritableDir.
    std::error_code made;
    std::filesystem::create_directories(dataDir, made);
    impl_->lock = std::make_unique<DataFolderLock>(dataDir);
    if (impl_->lock->Outcome() == DataFolderLock::State::InUse) {
        bool raised = !options_.headless && InstanceBeacon::Knock(identity_.name, dataDir);
        std::fprintf(stderr, "solitaire: %s; this one ends without touching it%s\n", impl_->lock->Problem().c_str(),
                     raised ? " (the running game was asked to come to the front)" : "");
        // Started from a desktop menu nobody reads stderr: say it in a box too.
        if (!raised && !options_.headless && options_.screenshot.empty())
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, identity_.windowTitle.c_str(),
                                     (impl_->lock->Problem() + ".").c_str(), nullptr);
        return kExitAlreadyRunning;
    }
    if (auto problem = DataFolder::CheckWritableDir(dataDir)) {
        std::fprintf(stderr, "solitaire: %s\n", problem->c_str());
        return 1;
    }
    // Any other lock failure is reported after the folder check, so an unwritable folder is named
    // as the cause instead of the lock.
    if (impl_->lock->Outcome() != DataFolderLock::State::Held) {
        std::fprintf(stderr, "solitaire: %s\n", impl_->lock->Problem().c_str());
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(dataDir / "files", error);
    if (error) {
        std::fprintf(stderr, "solitaire: cannot create %s: %s\n", (dataDir / "files").c_str(), error.message().c_str());
        return 1;
    }

    // SDL reads these variables when its subsystems start, so they are set before SDL_Init, and
    // before the worker thread below exists.
    if (options_.headless) {
        // The same drawing and sound code runs against a surface and a null output.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    Impl& s = *impl_;
    // The store opens on a worker while SDL connects to the display.
    std::jthread opening([&s, path = dataDir / "prefs.sqlite3"] { s.prefs = std::make_unique<SqlitePrefsStore>(path); });
    // A touch would otherwise also arrive as mouse events and be heard twice, since HandleEvent
    // takes the finger events itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The value 1 asks for linear filtering; the hint applies to textures made after it.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "solitaire: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    // The worker writes s.prefs, so nothing reads it before this join. On the return above, the
    // jthread's destructor joins instead.
    opening.join();
    if (!s.prefs->IsOpen()) {
        std::fprintf(stderr, "solitaire: cannot open the preference store in %s: %s\n", dataDir.c_str(),
                     s.prefs->OpenError().c_str());
        return 1;
    }
    s.windowKeeper = std::make_unique<WindowKeeper>(*s.prefs);
    s.device = std::make_unique<DesktopDeviceServices>(s.prefs.get());
    s.device->SetPackageName(identity_.packageName);
    s.device->SetScreenSize(options_.width, options_.height);
    if (options_.dpi > 0)
        s.device->SetDpi(static_cast<float>(options_.dpi));
    s.device->SetRefreshRate(options_.refreshRate);
    s.device->SetPickedImage(options_.pickPhoto);
    if (!options_.language.empty())
        s.device->SetLanguageOverride(options_.language);
    ApplySafeArea(options_.width, options_.height);
    // With a window, a turn just asks SDL for the new size, and the size event that follows calls
    // Resize. Headless there is no such event, so Resize is called here. Before the engine exists
    // the hook does nothing, because Resize needs it.
    s.device->SetTurnHook([this](int width, int height) {
        if (!impl_->engine)
            return;
        if (options_.headless || !impl_->window)
            Resize(width, height);
        else
            SDL_SetWindowSize(impl_->window, width, height);
    });
    s.audio = std::make_unique<SdlAudioDevice>();
    ContentLayout content = ContentRoots::Layout(ContentRoots::Find(options_.contentDir, identity_.name));
    // Bundles are opened by the game's start-up; until then lookups reach the packaged resources.
    s.assets = std::make_unique<BundleAssetProvider>(PackagedResources(content.resources), content.files);
    // These are plain pointers into Impl, which keeps the ownership. They are filled in before
    // ServicesScope opens, and the engine is built inside that scope and destroyed before it
    // closes.
    s.services.prefs = s.prefs.get();
    s.services.device = s.device.get();
    s.services.audio = s.audio.get();
    s.services.assets = s.assets.get();
    s.services.clock = &s.clock;
    s.services.http = &s.http;
    s.services.contentServer = options_.contentServer.empty() ? identity_.contentServer : options_.contentServer;
    s.services.noTutorial = options_.noTutorial;
    s.services.celebration = options_.celebration;
    s.services.dataDir = dataDir;
    s.services.persistentDataPath = dataDir / "files";
    s.services.streamingAssetsPath = content.files;
    s.scope = std::make_unique<ServicesScope>(s.services);

    s.engine = std::make_unique<Engine>();
    if (s.audio->IsSilent()) {
        SdlAudioDevice* audio = s.audio.get();
        // The raw audio pointer holds because the queue belongs to the engine, which is destroyed
        // before the audio device.
        s.engine->MainQueue().PostDelayed(kReleaseSilentAudioSeconds, [audio] { audio->ReleaseUnusedSubsystem(); });
    }
    s.engine->SetScreenSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
    if (!options_.clock.empty()) {
        auto ticks = DeviceClock::ParseLocal(options_.clock);
        if (!ticks) {
            std::fprintf(stderr, "solitaire: --clock wants a date like 2024-03-20T10:00:00\n");
            return 2;
        }
        Engine* engine = s.engine.get();
        // The fixed date takes the engine's unscaledTime as its source of progress, so in a
        // headless run it follows the simulated steps and not the wall clock.
        s.clock.Fix(*ticks, [engine] { return engine->Time().unscaledTime; });
    }
    s.device->SetBackgroundHook([this] { MoveToBackground(); });
    if (!options_.urlOpener.empty())
        s.device->SetUrlOpener(options_.urlOpener);
    else if (options_.headless)
        s.device->SetUrlOpener("");
    return options_.headless ? RunHeadless() : RunWindow();
}

// One turn of the game: poll the device, step, draw if the engine asks for it, end the frame.
// Headless frames are stepped but not drawn; Screenshot renders its own. The time spent here,
// without the loop's sleeping, is reported as work.
void AppHost::Frame(double realSeconds)
{
    Engine& engine = *impl_->engine;
    auto began = std::chrono::steady_clock::now();
    impl_->device->Poll();
    engine.Step(realSeconds);
    if (engine.NeedsRedraw() && impl_->renderer && !options_.headless) {
        engine.Render(*impl_->renderer);
        if (!impl_->firstFrameLogged) {
            impl_->firstFrameLogged = true;
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - impl_->started).count();
            Log("first frame drawn ", static_cast<int>(ms), " ms after start");
        }
    }
    engine.EndFrame();
    engine.AddWorkSeconds(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
}

void AppHost::ApplySafeArea(int width, int height)
{
    if (!options_.safeArea)
        return;
    auto& in = *options_.safeArea; // left, top, right, bottom; the area's origin is bottom-left
    // Insets of 10 left, 40 top, 10 right and 20 bottom on a 400 x 800 screen give the origin (10,
    // 20) and the size 380 x 740. Insets larger than the screen give a size of 0, not a negative
    // one.
    impl_->device->SetSafeArea(
        PixelRect{in[0], in[3], std::max(0, width - in[0] - in[2]), std::max(0, height - in[1] - in[3])});
}

// Takes drawable pixels. The device's size and safe area are updated before the engine's, so code
// that reacts to the engine's new size reads device values that match it. A window's renderer
// follows its window; the headless surface is resized by hand.
void AppHost::Resize(int width, int height)
{
    impl_->device->SetScreenSize(width, height);
    ApplySafeArea(width, height);
    if (options_.headless && impl_->renderer)
        impl_->renderer->Resize(width, height);
    impl_->engine->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

void AppHost::Pause(bool paused)
{
    impl_->engine->SendApplicationPause(paused);
    if (hooks_.pause)
        hooks_.pause(paused);
}

void AppHost::Focus(bool focused)
{
    impl_->engine->SendApplicationFocus(focused);
    if (hooks_.focus)
        hooks_.focus(focused);
}

// Runs on SDL_QUIT, and again when RunWindow leaves its loop. quitRequested_ stops the loop;
// quitHandled_ lets the notices go out once. With a window the store is flushed last, so it takes
// in what the quit handlers and the window keeper wrote.
void AppHost::Quit()
{
    quitRequested_ = true;
    if (quitHandled_)
        return;
    quitHandled_ = true;
    impl_->engine->SendApplicationQuit();
    if (hooks_.quit)
        hooks_.quit();
    if (impl_->window) {
        impl_->windowKeeper->WindowChanged();
        impl_->prefs->Flush(); // the window's last frame
    }
}

void AppHost::SetFullscreen(bool on)
{
    if (impl_->windowKeeper)
        impl_->windowKeeper->SetFullscreen(on);
}

bool AppHost::IsFullscreen() const { return impl_->windowKeeper && impl_->windowKeeper->IsFullscreen(); }

// Minimising raises SDL_WINDOWEVENT_MINIMIZED, and pausing here too would send the pause twice.
// Without a window no such event comes, so the pause is sent directly.
void AppHost::MoveToBackground()
{
    if (!options_.headless && impl_->window) {
        SDL_MinimizeWindow(impl_->window);
        return; // the window's minimise event runs the pause path
    }
    Pause(true);
}

bool AppHost::Screenshot(const std::string& path)
{
    if (!impl_->renderer)
        return false;
    // In a window, capture is on for this one render, since reading frames back is costly there;
    // the headless renderer keeps it on.
    impl_->renderer->SetFrameCapture(true);
    // A window's frames are not read back, so the picture needs a frame of its own.
    if (!options_.headless)
        impl_->engine->MarkFullRedraw();
    impl_->engine->Render(*impl_->renderer);
    if (!options_.headless)
        impl_->renderer->SetFrameCapture(false);
    if (!impl_->renderer->SavePng(path)) {
        LogError("screenshot: cannot write ", path);
        return false;
    }
    return true;
}

int AppHost::RunHeadless()
{
    Impl& s = *impl_;
    s.renderer = SdlRenderer::Headless(options_.width, options_.height);
    if (!s.renderer) {
        std::fprintf(stderr, "solitaire: cannot make a software renderer: %s\n", SDL_GetError());
        return 1;
    }
    if (hooks_.start)
        hooks_.start(*s.engine);

    constexpr double kStep = 1.0 / 60;
    // Called between frames. In real time it sleeps to a deadline counted from the start, frame 60
    // being due at 1 s, so a late frame does not push back the ones after it. Otherwise it waits
    // briefly for network transfers and workers, and not at all when both are idle.
    auto pace = [this, &s, start = std::chrono::steady_clock::now(), frames = int64_t{0}]() mutable {
        if (!options_.realtime) {
            // The simulated clock must not outrun a transfer in flight: each frame
            // gives the network a moment of wall-clock time.
            if (s.http.HasInFlight())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Nor a worker's job: a frame's worth of wall-clock time at most.
            engine::BackgroundWork::WaitIdle(kStep);
            return;
        }
        ++frames;
        std::this_thread::sleep_until(start + std::chrono::duration<double>(frames * kStep));
    };

    if (!options_.script.empty()) {
        std::string error;
        auto script = ScriptRunner::Load(options_.script, error);
        if (!script) {
            std::fprintf(stderr, "solitaire: %s\n", error.c_str());
            return 2;
        }
        int code = script->Run(*this, [&] {
            Frame(kStep);
            pace();
        });
        Quit();
        return code;
    }

    // A short settling run: start-up's first frames, then the picture.
    Frame(kStep);
    // Stops when the engine has no frame work left, and after 600 steps, 10 simulated seconds, in
    // any case, so endless work cannot hold up the picture.
    for (int i = 0; i < 600 && s.engine->HasFrameWork(); ++i) {
        Frame(kStep);
        pace();
    }
    int code = 0;
    if (!options_.screenshot.empty() && !Screenshot(options_.screenshot))
        code = 1;
    Quit();
    return code;
}

int AppHost::RunWindow()
{
    Impl& s = *impl_;
    // Without a GPU the system's OpenGL is a software rasteriser that costs far more
    // time and memory than SDL's own 2D blitter; use the blitter straight away.
    std::error_code gpuError;
    if (!std::filesystem::exists("/dev/dri", gpuError)) {
        // SDL_HINT_DEFAULT is the lowest priority: a render driver named in the environment still
        // wins.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    WindowPlacement at = s.windowKeeper->Opening(options_.width, options_.height, options_.sizeGiven);
    // High-density screens get a drawable of their real pixels, laid out at that size (see Resize).
    s.window = SDL_CreateWindow(identity_.windowTitle.c_str(), at.x, at.y, at.width, at.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | WindowKeeper::CreateFlags(at));
    if (!s.window) {
        std::fprintf(stderr, "solitaire: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    s.renderer = SdlRenderer::ForWindow(s.window);
    if (!s.renderer) {
        std::fprintf(stderr, "solitaire: cannot draw into the window: %s\n", SDL_GetError());
        return 1;
    }
    // Reading every frame back stalls the GPU; only a screenshot needs it.
    s.renderer->SetFrameCapture(false);
    s.windowKeeper->Attach(s.window);
    // A second start on this data folder asks for the window instead of opening its own.
    s.raiseEvent = SDL_RegisterEvents(1);
    s.beacon = std::make_unique<InstanceBeacon>(identity_.name, s.services.dataDir);
    // SDL_RegisterEvents returns -1 when no number is free; then nothing listens. The callback
    // runs on the beacon's thread, so it just pushes an event, and HandleEvent raises the window
    // on the main thread.
    if (Uint32 raise = s.raiseEvent; raise != static_cast<Uint32>(-1))
        s.beacon->Listen([raise] {
            SDL_Event e{};
            e.type = raise;
            SDL_PushEvent(&e);
        });
    Clipboard::UseSystem(true);
    {
        Vec2 out = s.renderer->OutputSize();
        // The first layout uses the drawable, not the requested size: an 800 x 600 window on a
        // screen of twice the density is laid out at 1600 x 1200 and, below, gets 160 * 1600 / 800
        // = 320 dpi.
        Resize(static_cast<int>(out.x), static_cast<int>(out.y));
        // Without --dpi the density follows the screen: a phone's baseline 160, times the pixels per window point.
        int pointsWide = 0;
        SDL_GetWindowSize(s.window, &pointsWide, nullptr);
        if (options_.dpi <= 0 && pointsWide > 0)
            s.device->SetDpi(160.0f * out.x / static_cast<float>(pointsWide));
    }
    s.wakeEvent = SDL_RegisterEvents(1);
    Uint32 wakeEvent = s.wakeEvent;
    // Work posted to the main queue has to end the loop's wait for SDL events. HandleEvent does
    // nothing with this event; its arrival is enough to wake the loop.
    s.engine->MainQueue().SetWakeHook([wakeEvent] {
        SDL_Event e{};
        e.type = wakeEvent;
        SDL_PushEvent(&e);
    });
    SDL_Window* window = s.window;
    DesktopDeviceServices* device = s.device.get();
    // The message box blocks this thread as a native one would; its answer is posted.
    s.device->SetAlertHook([window, device](const DesktopDeviceServices::Alert& alert) {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, alert.cancelText.c_str()},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, alert.okText.c_str()},
        };
        SDL_MessageBoxData data{
            SDL_MESSAGEBOX_INFORMATION, window, alert.title.c_str(), alert.message.c_str(), 2, buttons, nullptr};
        int pressed = 0;
        if (SDL_ShowMessageBox(&data, &pressed) != 0)
            pressed = 0;
        // Closing the box without a button gives -1, and a box that cannot be shown gives 0; both
        // count as cancel.
        device->AnswerPendingAlert(pressed == 1);
    });
    if (hooks_.start)
        hooks_.start(*s.engine);
    s.engine->MainQueue().PostDelayed(kMemoryReportSeconds, [] {
        FontLibrary& fonts = FontLibrary::Get();
        Log("memory at rest: pictures ", Mib(Texture::LiveBytes()), " MiB, their uploaded copies ",
            Mib(SdlRenderer::UploadedBytes()), " MiB, font files ", Mib(fonts.FileBytes()), " MiB in ",
            fonts.OpenFaces(), " open fonts");
    });

    using Clock = std::chrono::steady_clock;
    Engine& engine = *s.engine;
    // Read anew each time, as the game may change its target rate; 60 gives about 16.7 ms, and a
    // rate of 0 or less counts as 1.
    auto frameInterval = [&] { return 1.0 / std::max(1, engine.Time().targetFrameRate); };
    // The first frame is due at once, stepping the usual frame's time.
    auto last = Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameInterval()));
    Log("start-up setup ", std::lround(std::chrono::duration<double, std::milli>(Clock::now() - s.started).count()),
        " ms before the first frame");
    double untilFrame = 0; // seconds until the next frame may run

    while (!quitRequested_) {
        // Sleep until an event, the next frame (when there is frame work), or timed work.
        int timeoutMs = -1;
        if (engine.HasFrameWork()) {
            timeoutMs = static_cast<int>(std::max(0.0, untilFrame) * 1000);
        } else if (auto wake = engine.NextWake()) {
            // The engine's time stands still between frames, so the seconds since the last one are
            // added before comparing with the wake time.
            double now = engine.Time().unscaledTime + std::chrono::duration<double>(Clock::now() - last).count();
            // Rounded up, or the loop would wake just before the work is due: 12.5 ms left becomes
            // 13.
            timeoutMs = static_cast<int>(std::max(0.0, *wake - now) * 1000) + 1;
        }
        SDL_Event event;
        bool got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
        bool pressed = false;
        while (got) {
            HandleEvent(event);
            pressed |= IsPress(event);
            got = SDL_PollEvent(&event);
        }
        if (quitRequested_)
            break;
        auto now = Clock::now();
        double elapsed = std::chrono::duration<double>(now - last).count();
        // A press or a release is answered by the next frame at once, not at the
        // frame rate's next slot: it is what the player waits to see.
        bool due = pressed || elapsed + 0.0005 >= frameInterval();
        // Too early, so the loop sleeps for the rest: 10 ms into a 16.7 ms frame leaves 6.7 ms.
        // Without frame work it goes on, since the event or timed work that woke it still needs a
        // step.
        if (!due && engine.HasFrameWork()) {
            untilFrame = frameInterval() - elapsed;
            continue;
        }
        last = now;
        Frame(elapsed);
        untilFrame = frameInterval();
        // --screenshot in a window: the picture once start-up has settled (or after 10 s), then quit.
        if (!options_.screenshot.empty() && engine.Time().frameCount > 2 &&
            (!engine.HasFrameWork() || engine.Time().unscaledTime > 10)) {
            int code = Screenshot(options_.screenshot) ? 0 : 1;
            Quit();
            return code;
        }
    }
    Quit();
    return 0;
}

namespace {

// Nothing is returned for keys without an entry, digits among them; what they type arrives as
// SDL_TEXTINPUT. Shift does not change the letter: Shift+A gives 'a' with shift set.
std::optional<KeyPress> KeyPressOf(const SDL_Keysym& symbol)
{
    KeyPress press;
    press.ctrl = (symbol.mod & KMOD_CTRL) != 0;
    press.shift = (symbol.mod & KMOD_SHIFT) != 0;
    switch (symbol.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        press.key = Key::Enter;
        break;
    case SDLK_TAB:
        press.key = Key::Tab;
        break;
    case SDLK_SPACE:
        press.key = Key::Space;
        break;
    case SDLK_LEFT:
        press.key = Key::Left;
        break;
    case SDLK_RIGHT:
        press.key = Key::Right;
        break;
    case SDLK_UP:
        press.key = Key::Up;
        break;
    case SDLK_DOWN:
        press.key = Key::Down;
        break;
    case SDLK_BACKSPACE:
        press.key = Key::Backspace;
        break;
    case SDLK_F12:
        press.key = Key::F12;
        break;
    default:
        if (symbol.sym < SDLK_a || symbol.sym > SDLK_z)
            return std::nullopt;
        press.letter = static_cast<char>(symbol.sym);
    }
    return press;
}

} // namespace

void AppHost::HandleEvent(const SDL_Event& e)
{
    Engine& engine = *impl_->engine;
    EventSystem& input = engine.Input();
    // The number is given at run time, so it cannot be a case label below. A minimised window is
    // restored first, since raising alone does not bring it back.
    if (impl_->raiseEvent != 0 && e.type == impl_->raiseEvent) {
        if (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED)
            SDL_RestoreWindow(impl_->window);
        SDL_RaiseWindow(impl_->window);
        Log("window brought to the front for a second start on its data folder");
        return;
    }
    switch (e.type) {
    case SDL_QUIT:
        Quit();
        break;
    case SDL_WINDOWEVENT:
        // The keeper is told of each window event before it is handled, whatever its kind, so
        // moves are reported too, though the switch below has no case for them.
        impl_->windowKeeper->WindowChanged();
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            Vec2 out = impl_->renderer->OutputSize();
            Resize(static_cast<int>(out.x), static_cast<int>(out.y));
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Focus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Focus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Pause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            Pause(false);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            engine.MarkFullRedraw();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // The mouse is pointer -1, while fingers keep SDL's ids. Mouse events that SDL makes from
        // touches are dropped, as the finger cases handle those touches.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input.PointerDown(-1, ToPixels(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input.PointerUp(-1, ToPixels(e.button.x, e.button.y));
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT)
            input.SecondaryClick(ToPixels(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            input.PointerMove(-1, ToPixels(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        input.Scroll(ToPixels(x, y), {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        Vec2 size = engine.ScreenSize();
        // SDL gives finger positions as fractions of the window: (0.5, 0.25) on 1080 x 1920
        // becomes (540, 480).
        Vec2 at{e.tfinger.x * size.x, e.tfinger.y * size.y};
        int id = static_cast<int>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN)
            input.PointerDown(id, at);
        else if (e.type == SDL_FINGERMOTION)
            input.PointerMove(id, at);
        else
            input.PointerUp(id, at);
        break;
    }
    case SDL_KEYDOWN:
        // A held Escape, Back, F11 or F12 acts once. Repeats of the first three fall through to
        // KeyPressOf, which has no entry for them and returns nothing.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
            input.BackKey();
        else if (!e.key.repeat && e.key.keysym.sym == SDLK_F11)
            ToggleFullScreen();
        else if (auto press = KeyPressOf(e.key.keysym); press && !(e.key.repeat && press->key == Key::F12))
            input.KeyDown(*press); // held arrows repeat, as focus moves in any desktop program
        break;
    case SDL_TEXTINPUT: {
        KeyPress typed;
        // A typed letter reaches the engine twice, as a key press and as this text;
        // DebugInputField edits with the text and swallows the press.
        typed.key = Key::Text;
        typed.text = e.text.text;
        input.KeyDown(typed);
        break;
    }
    case SDL_APP_WILLENTERBACKGROUND:
        Pause(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        Pause(false);
        break;
    default:
        break;
    }
}

void AppHost::ToggleFullScreen()
{
    if (!impl_->window)
        return;                     // headless: no window to fill the screen with
    SetFullscreen(!IsFullscreen()); // through the keeper, so the next start opens the same way
}

Vec2 AppHost::ToPixels(int x, int y) const
{
    // Window points to drawable pixels (they differ on high-density screens).
    int ww = 0, wh = 0;
    // At 400 points and 800 pixels wide, x = 100 becomes 200. A window of no width or height
    // passes the point through unscaled, which avoids a division by zero.
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    Vec2 out = impl_->renderer->OutputSize();
    if (ww <= 0 || wh <= 0)
        return {static_cast<float>(x), static_cast<float>(y)};
    return {x * out.x / ww, y * out.y / wh};
}

} // namespace engine
