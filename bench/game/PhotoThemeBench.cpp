// A 6000 x 4000 camera picture made into a card back and a table background,
// as the theme picker's worker thread does it.
#include "engine/media/ImageData.h"
#include "engine/media/JpegReduced.h"
#include "game/helpers/PhotoTheme.h"

#include "../../tests/doubles/LargeJpeg.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<uint8_t> CameraPicture()
{
    // Smooth gradients with fine detail, so the JPEG is photo-sized (a few MB).
    return LargeJpeg(
        6000, 4000,
        [](int x, int y, uint8_t* rgb) {
            rgb[0] = uint8_t(x * 255 / 6000);
            rgb[1] = uint8_t(y * 255 / 4000);
            rgb[2] = uint8_t((x * 7 + y * 13) ^ (x >> 3));
        },
        90);
}

void BM_PhotoToBackAndBackground(benchmark::State& state)
{
    static const std::vector<uint8_t> jpeg = CameraPicture();
    for (auto _ : state) {
        PhotoTheme::Result back = PhotoTheme::MakeCardBack(jpeg);
        PhotoTheme::Result table = PhotoTheme::MakeBackground(jpeg);
        benchmark::DoNotOptimize(back.file.data());
        benchmark::DoNotOptimize(table.file.data());
    }
    state.counters["jpeg_MB"] = static_cast<double>(jpeg.size()) / 1e6;
}
BENCHMARK(BM_PhotoToBackAndBackground)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PhotoToBackground(benchmark::State& state)
{
    static const std::vector<uint8_t> jpeg = CameraPicture();
    for (auto _ : state)
        benchmark::DoNotOptimize(PhotoTheme::MakeBackground(jpeg).file.data());
}
BENCHMARK(BM_PhotoToBackground)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

namespace {
void BM_PhotoDecodeOnly(benchmark::State& state)
{
    static const std::vector<uint8_t> jpeg = CameraPicture();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::DecodeJpegReduced(jpeg, static_cast<int>(state.range(0)))->Pixels().data());
}
BENCHMARK(BM_PhotoDecodeOnly)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
