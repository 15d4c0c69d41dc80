// A frame of a busy table: 52 card-sized pictures all under tweens plus a few
// texts, stepped and drawn in software into a 1080 x 1920 surface.
#include "engine/core/Engine.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenOps.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// The scene and its renderer, built once and then advanced by Frame. The tweens never end, so
// every frame carries the same load.
struct BusyTable {
    engine::Engine engine;
    std::unique_ptr<engine::SdlRenderer> renderer;

    BusyTable()
    {
        engine.SetScreenSize({1080, 1920});
        renderer = engine::SdlRenderer::Headless(1080, 1920);
        auto* root = engine.CreateObject("Canvas");
        root->AddComponent<engine::Canvas>();
        std::vector<uint8_t> pixels(150 * 210 * 4, 255);
        // The third byte of each pixel runs 0, 4, up to 196 and starts again every 50 pixels. A
        // row is 600 bytes, a multiple of 200, so all rows are alike and the card shows vertical
        // stripes.
        for (size_t i = 0; i < pixels.size(); i += 4)
            pixels[i + 2] = static_cast<uint8_t>(i % 200); // not a flat colour
        auto card = engine::Sprite::Whole(std::make_shared<engine::Texture>(150, 210, pixels, "card"));
        for (int i = 0; i < 52; ++i) {
            auto* o = engine.CreateObject("card", root);
            o->SetSizeDelta({150, 210});
            // Seven columns, with whole-number division giving the row: card 51 is in column 2,
            // row 7, at -150, -140.
            o->SetAnchoredPosition({-450.0f + (i % 7) * 150, 700.0f - (i / 7) * 120});
            o->AddComponent<engine::Image>()->SetSprite(card);
            engine::DOLocalMove(o, o->LocalPosition() + engine::Vec2{40, -30}, 0.7f)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
        for (int i = 0; i < 3; ++i) {
            auto* o = engine.CreateObject("label", root);
            o->SetSizeDelta({400, 80});
            o->SetAnchoredPosition({-300.0f + i * 300, 900});
            auto* text = o->AddComponent<engine::Text>();
            text->SetFontSize(44);
            text->SetText(i == 0 ? "Score: 1250" : i == 1 ? "Moves: 87" : "03:42");
        }
        // Ten drawn frames here keep first-time work out of the timed loops.
        for (int i = 0; i < 10; ++i)
            Frame(true);
    }
    void Frame(bool draw)
    {
        engine.Step(1.0 / 60);
        if (draw)
            engine.Render(*renderer);
        engine.EndFrame();
    }
};

// Both benchmarks share this table, so the second continues from where the first left the tweens.
BusyTable& Table()
{
    // Must come before SDL_Init, which reads the variable to pick its driver. The 0 keeps a value
    // already set by the caller.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    (void)started;
    static BusyTable table;
    return table;
}

// The same frame without drawing; subtracting it from the other benchmark leaves the cost of the
// render.
void FrameStepOnly(benchmark::State& state)
{
    auto& table = Table();
    for (auto _ : state)
        table.Frame(false);
}
BENCHMARK(FrameStepOnly);

void FrameStepAndSoftwareRender(benchmark::State& state)
{
    auto& table = Table();
    for (auto _ : state)
        table.Frame(true);
}
BENCHMARK(FrameStepAndSoftwareRender)->Unit(benchmark::kMillisecond);

} // namespace
