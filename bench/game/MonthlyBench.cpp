// Opening the monthly event screen over the real table on a puzzle of 8 x 8
// pieces (64 piece templates made and placed) until it is built and drawn:
// the screen's template, its two building frames and the first drawn frame at
// 1080 x 1920, the detail picture (a 1024 x 1024 JPEG) decoded on the way.
// And that decoding alone, the largest single step of a page's frame.
#include "BenchTable.h"

#include "engine/core/Log.h"
#include "engine/media/ImageData.h"
#include "framework/CorvaneSprites/SpriteExtension.h"
#include "framework/Files/FileHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/NavigationEffect.h"
#include "game/helpers/MonthlyActivityHelper.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using Corvane::ScenesManager::MySceneManager;

std::vector<uint8_t> DetailPicture()
{
    engine::ImageData image(1024, 1024);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            image.SetPixel(
                x, y,
                {static_cast<uint8_t>(x / 4), static_cast<uint8_t>(y / 4), static_cast<uint8_t>((x ^ y) & 255), 255});
    return image.EncodeJpeg(85);
}

void PrepareEvent(BenchTable& t)
{
    std::string codes;
    for (int i = 0; i < 64; ++i)
        codes += (i ? "," : "") + std::to_string(i * 4 / 64);
    MonthlyActivityHelper::UpdateDefinitions("8", "{\"8\": \"" + codes + "\"}");
    const std::string list = "identifier,style,start,limit\nbench,style_a,2020-01-01,2099-01-01\n";
    MonthlyActivityHelper::UpdateMonthlyConfig({list.begin(), list.end()});
    MonthlyActivityHelper::UpdateBuilderMonthlyConfig();
    auto jpeg = DetailPicture();
    Corvane::Files::FileHelper::SaveBytes((t.dir / "files").string(), MonthlyActivityHelper::DetailPath("bench", 1),
                                          jpeg);
}

void OpenEventScreenWith64Pieces(benchmark::State& state)
{
    auto& t = SharedTable();
    engine::SetLogToStderr(false);
    const bool draw = state.range(0) != 0;
    state.SetLabel(draw ? "drawn at 1080 x 1920" : "not drawn");
    t.SetScreen({1080, 1920});
    PrepareEvent(t);
    t.Frame(true);
    for (auto _ : state) {
        MonthlyActivityHelper::JoinMonthlyScene();
        // Template and routine start, the page built undrawn, the picture loaded, then drawn.
        for (int frame = 0; frame < 4; ++frame)
            t.Frame(draw && frame == 3);
        state.PauseTiming();
        if (!MySceneManager::Get().GetTopScene() ||
            !MySceneManager::Get().GetTopScene()->gameObject()->Find(
                "Canvas/scroll_view/viewport/content/page_1/layouts/puzzles/64"))
            state.SkipWithError("no 64th piece");
        MySceneManager::Get().CloseAll(std::make_shared<Corvane::ScenesManager::NavigationEffect>());
        t.Frame();
        state.ResumeTiming();
    }
    engine::SetLogToStderr(true);
}
BENCHMARK(OpenEventScreenWith64Pieces)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void DecodeDetailPicture(benchmark::State& state)
{
    const auto jpeg = DetailPicture();
    for (auto _ : state)
        benchmark::DoNotOptimize(Corvane::CorvaneSprites::SpriteExtension::ToSprite(
            Corvane::CorvaneSprites::SpriteExtension::ToTextureWithEmpty(jpeg)));
}
BENCHMARK(DecodeDetailPicture)->Unit(benchmark::kMillisecond);

} // namespace
