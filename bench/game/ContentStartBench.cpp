// Start-up's content work on the built bundles: opening the three bundles the
// app opens before the table, and that plus loading the table theme (the
// face package with its sheet, the table background, the card back and the
// theme bundle's pile markers).
#include "engine/assets/Assets.h"
#include "engine/assets/BundleAssetProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "game/SoliatireApp.h"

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
    for (auto _ : state) {
        auto provider = OpenStartBundles();
        engine::Services services;
        services.assets = &provider;
        engine::ServicesScope scope(services);
        engine::Assets::Get().Clear();
        SoliatireApp::LoadFaceSet();
        bool all = engine::Assets::Get().GetTexture("files/theme/background/felt.jpg") &&
                   engine::Assets::Get().GetTexture("files/theme/cardbackground/blue.png");
        for (const char* marker : {"dk", "dk_kong", "reflop_on", "reflop_off"})
            all = all && engine::Assets::Get().GetSprite(marker);
        if (!all)
            state.SkipWithError("a theme piece is missing from the built content");
        engine::Assets::Get().Clear();
    }
    engine::SetLogToStderr(true);
}
BENCHMARK(BM_OpenTheStartBundlesAndLoadTheTableTheme)->Unit(benchmark::kMillisecond);

} // namespace
