// Start-up's content work on the built bundles: opening the three bundles the
// app opens before the table, and that plus loading the table theme (the
// catalogue, the face package with its sheet, the table background and the
// card back from the packaged files, and the theme bundle's pile markers).
#include "doubles/MemoryPrefsStore.h"
#include "engine/assets/Assets.h"
#include "engine/assets/BundleAssetProvider.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/routine/RoutineScheduler.h"
#include "framework/Helpers/StreamAssetHelper.h"
#include "game/configs/PokerThemeConfig.h"
#include "game/datas/GameData.h"
#include "game/helpers/ThemeHelper.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

const std::filesystem::path kContent = SOLITAIRE_BINARY_DIR "/content";
constexpr const char* kStartBundles[] = {"local.assetbundle", "common.assetbundle", "classic.assetbundle"};

engine::BundleAssetProvider OpenStartBundles()
{
    engine::BundleAssetProvider provider(engine::PackagedResources({kContent / "resources"}), kContent / "files");
    for (const char* name : kStartBundles)
        if (!provider.OpenBundle(kContent / "files/GooglePlay" / name, name))
            std::abort(); // the figures would mean nothing
    return provider;
}

void BM_OpenTheStartBundles(benchmark::State& state)
{
    engine::SetLogToStderr(false);
    for (auto _ : state) {
        auto provider = OpenStartBundles();
        benchmark::DoNotOptimize(provider);
    }
    engine::SetLogToStderr(true);
}
BENCHMARK(BM_OpenTheStartBundles)->Unit(benchmark::kMillisecond);

void BM_OpenTheStartBundlesAndLoadTheTableTheme(benchmark::State& state)
{
    engine::SetLogToStderr(false);
    engine::Engine engine; // the theme's holder objects live in its tree
    engine::MemoryPrefsStore prefs;
    for (auto _ : state) {
        auto provider = OpenStartBundles();
        engine::Services services;
        services.assets = &provider;
        services.prefs = &prefs;
        services.streamingAssetsPath = kContent / "files";
        engine::ServicesScope scope(services);
        engine::Assets::Get().Clear();
        auto list = provider.LoadPackaged(Corvane::Helpers::StreamAssetHelper::kListResource);
        Corvane::Helpers::StreamAssetHelper::SetFromText(list ? std::string(list->begin(), list->end())
                                                              : std::string());
        GameData::ForgetLoaded();
        auto load = engine.Routines().Start(ThemeHelper::Initialize());
        bool all = !load.IsRunning() && ThemeHelper::PlayBackgroundSprite() && ThemeHelper::CardBackgroundSprite() &&
                   PokerThemeConfig::Get() && PokerThemeConfig::Get()->HasSheet();
        for (const char* marker : {"dk", "dk_kong", "reflop_on", "reflop_off"})
            all = all && engine::Assets::Get().GetSprite(marker);
        if (!all)
            state.SkipWithError("a theme piece is missing from the built content");
        ThemeHelper::Reset();
        PokerThemeConfig::Initialize(nullptr);
        engine::Assets::Get().Clear();
    }
    GameData::ForgetLoaded();
    engine::SetLogToStderr(true);
}
BENCHMARK(BM_OpenTheStartBundlesAndLoadTheTableTheme)->Unit(benchmark::kMillisecond);

} // namespace
