// The solitaire app: reads the command line and hands the game to the host,
// which runs it in a window or headless.
#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/template/TemplateLoader.h"
#include "framework/Helpers/EmptyScript.h"
#include "framework/Helpers/PlatformHelper.h"
#include "framework/Helpers/StreamAssetHelper.h"
#include "framework/Loaders/LoaderHelper.h"
#include "framework/RegisterFrameworkComponents.h"
#include "game/RegisterGameComponents.h"
#include "game/SoliatireApp.h"
#include "game/SolitaireIdentity.h"
#include "game/ads/StandInAdsOptions.h"
#include "game/helpers/RandomPlay.h"

#include <cstdio>

#ifdef SOLITAIRE_DEBUG_CONSOLE
#include "debug/DebugConsole.h"

#include <cstring>
#include <vector>
#endif

namespace {

// A screen looked at on its own still takes its content from the bundles.
engine::Routine OpenScreen(engine::Engine& engine, std::string screen)
{
    co_await Corvane::Helpers::StreamAssetHelper::Initialize();
    for (const char* bundle : {"local.assetbundle", "common.assetbundle", "classic.assetbundle"})
        co_await Corvane::Loaders::LoaderHelper::LoadingBundle(bundle);
    engine.Templates().Instantiate(screen);
}

} // namespace

int main(int argc, char** argv)
{
    bool debugConsole = false;
#ifdef SOLITAIRE_DEBUG_CONSOLE
    // The switch is this build's own; the shared command line never sees it.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], DebugConsole::kSwitch) == 0)
            debugConsole = true;
        else
            args.push_back(argv[i]);
    }
    argc = static_cast<int>(args.size());
    argv = args.data();
#endif
    std::string error;
    auto options = engine::CommandLine::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "solitaire: %s\n%s", error.c_str(), engine::CommandLine::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(engine::CommandLine::Usage(), stdout);
        return 0;
    }
    auto ads = StandInAdsOptions::Parse(options->serviceOptions, error);
    if (!ads) {
        std::fprintf(stderr, "solitaire: %s\n%s", error.c_str(), engine::CommandLine::Usage());
        return 2;
    }
    StandInAdsOptions::Current() = *ads;
    engine::AppHost host(*options, SolitaireIdentity::Get());
    Corvane::Helpers::PlatformHelper::SetQuitHook([&host] { host.Quit(); });
    engine::AppHooks hooks;
    std::string screen = options->screen;
    hooks.start = [screen, debugConsole](engine::Engine& engine) {
        Corvane::RegisterFrameworkComponents();
        RegisterGameComponents();
        RandomPlay::Register();
#ifdef SOLITAIRE_DEBUG_CONSOLE
        DebugConsole::Install(engine, debugConsole);
#else
        (void)debugConsole;
#endif
        if (!screen.empty())
            engine.CreateObject("ScreenLoader")
                ->AddComponent<Corvane::Helpers::EmptyScript>()
                ->StartRoutine(OpenScreen(engine, screen));
        else
            engine.CreateObject("SoliatireApp")->AddComponent<SoliatireApp>();
    };
    // The start-up object flushes the store when the app goes to the background or quits.
    return host.Run(hooks);
}
