/*
 * Compares the direct PNG decoder with SDL_image on pictures that libpng writes in memory.
 * WritePng makes one picture for each row of kKinds, and the test checks both which path the
 * direct decoder reports and that ImageData::Decode gives the same RGBA bytes as ThroughSdlImage.
 * A second test damages one good file in several places, using ChunkData to find its pixel data,
 * and expects a refusal each time.
 */
#include "engine/media/ImageData.h"
#include "engine/media/PngDirect.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::DecodePngDirect;
using engine::ImageData;
using engine::PngDirect;

// One PNG format to write, and the outcome the direct decoder must report for it. Other means the
// format is left to another path, so the picture must still decode.
struct Kind {
    const char* name;
    int colour;
    int depth;
    bool interlaced;
    bool transparentColour;
    PngDirect::Outcome direct;
};

void Append(png_structp png, png_bytep data, size_t length)
{
    // The pointer is the vector handed to png_set_write_fn, so the file grows in memory piece by
    // piece.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void Flush(png_structp) {}

// A 13 x 9 picture of the kind, written by libpng: every channel varies and
// the rows differ, so any slip of a channel or a row shows.
std::vector<uint8_t> WritePng(const Kind& kind)
{
    const int width = 13, height = 9;
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here. The empty result tells the caller that writing
    // failed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, Flush);
    png_set_IHDR(png, info, width, height, kind.depth, kind.colour,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(16);
    for (int i = 0; i < 16; ++i)
        palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9), static_cast<png_byte>(i * 5)};
    if (kind.colour == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette.data(), 16);
    if (kind.transparentColour) {
        png_byte alphas[3] = {0, 128, 255};
        png_color_16 key{};
        key.red = 11 * 7 % 256;
        key.green = 0;
        key.blue = 11 * 7 % 256;
        key.gray = 0;
        // A palette picture takes one alpha for each leading entry, so entries 0, 1 and 2 get 0,
        // 128 and 255 and the other thirteen stay opaque. Other colour types pass a count of 0 and
        // use the key colour instead.
        png_set_tRNS(png, info, alphas, kind.colour == PNG_COLOR_TYPE_PALETTE ? 3 : 0, &key);
    }
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    const int bytesPerSample = kind.depth == 16 ? 2 : 1;
    std::vector<std::vector<uint8_t>> rows(height, std::vector<uint8_t>(size_t(width) * channels * bytesPerSample));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                // A palette sample is an index and must stay below the 16 entries. Otherwise the
                // channels differ by steps of 61: at x = 2, y = 1 they begin 14 + 29 = 43, then
                // 104.
                int value = kind.colour == PNG_COLOR_TYPE_PALETTE ? (x + y) % 16 : (x * 7 + y * 29 + c * 61) % 256;
                size_t at = (size_t(x) * channels + c) * bytesPerSample;
                // PNG stores 16-bit samples with the high byte first, so the main value goes here
                // and the low byte follows it.
                rows[y][at] = static_cast<uint8_t>(value);
                if (bytesPerSample == 2)
                    rows[y][at + 1] = static_cast<uint8_t>(value * 3);
            }
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    // Takes whole rows even for an interlaced picture; libpng picks the pixels of each Adam7 pass
    // itself.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// What the picture decodes to through SDL_image, as the game decoded every
// PNG before the direct path.
std::optional<ImageData> ThroughSdlImage(const std::vector<uint8_t>& bytes)
{
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not loading worked.
    SDL_RWclose(rw);
    if (!loaded)
        return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<uint8_t> pixels(size_t(rgba->w) * rgba->h * 4);
    // Surface rows may be padded to a pitch wider than four bytes a pixel, while ImageData's rows
    // are packed, so they are copied one at a time.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + size_t(y) * rgba->w * 4, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(rgba->w) * 4);
    ImageData image(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return image;
}

// Only 8-bit RGB and RGBA without a transparent colour are expected to go the direct way,
// interlaced or not.
const Kind kKinds[] = {
    {"rgb", PNG_COLOR_TYPE_RGB, 8, false, false, PngDirect::Outcome::Decoded},
    {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, PngDirect::Outcome::Decoded},
    {"rgb interlaced", PNG_COLOR_TYPE_RGB, 8, true, false, PngDirect::Outcome::Decoded},
    {"rgba interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false, PngDirect::Outcome::Decoded},
    {"rgb with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true, PngDirect::Outcome::Other},
    {"rgba 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false, PngDirect::Outcome::Other},
    {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, false, PngDirect::Outcome::Other},
    {"palette with alpha", PNG_COLOR_TYPE_PALETTE, 8, false, true, PngDirect::Outcome::Other},
    {"grey", PNG_COLOR_TYPE_GRAY, 8, false, false, PngDirect::Outcome::Other},
    {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false, PngDirect::Outcome::Other},
};

TEST(PngDirect, EveryKindDecodesToTheSamePixelsAsThroughSdlImage)
{
    for (const Kind& kind : kKinds) {
        std::vector<uint8_t> bytes = WritePng(kind);
        ASSERT_FALSE(bytes.empty()) << kind.name;
        EXPECT_EQ(DecodePngDirect(bytes).outcome, kind.direct) << kind.name;
        auto expected = ThroughSdlImage(bytes);
        ASSERT_TRUE(expected) << kind.name;
        auto decoded = ImageData::Decode(bytes);
        ASSERT_TRUE(decoded) << kind.name;
        EXPECT_EQ(decoded->Width(), 13) << kind.name;
        EXPECT_TRUE(*decoded == *expected) << kind.name;
    }
}

// The offset of a chunk's data, found by its type.
size_t ChunkData(const std::vector<uint8_t>& png, const char* type)
{
    // Starts after the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the data and a
    // 4-byte check sum, so each step is 12 + length: the 13-byte IHDR at 8 leads to the next chunk
    // at 33. Zero can mean "not found" because no chunk's data starts that early.
    for (size_t at = 8; at + 8 <= png.size();) {
        size_t length = (size_t(png[at]) << 24) | (size_t(png[at + 1]) << 16) | (size_t(png[at + 2]) << 8) | png[at + 3];
        if (std::memcmp(png.data() + at + 4, type, 4) == 0)
            return at + 8;
        at += 12 + length;
    }
    return 0;
}

TEST(PngDirect, DamagedPixelDataIsRefusedAsBefore)
{
    std::vector<uint8_t> good = WritePng(kKinds[1]);
    size_t data = ChunkData(good, "IDAT");
    ASSERT_GT(data, 0u);
    // The big-endian length stands 8 bytes before the data, ahead of the type.
    size_t length = (size_t(good[data - 8]) << 24) | (size_t(good[data - 7]) << 16) | (size_t(good[data - 6]) << 8) |
                    good[data - 5];
    // Keeps the offsets used below inside the data and apart from each other.
    ASSERT_GT(length, 20u);
    auto flippedAt = [&](size_t at) {
        std::vector<uint8_t> bytes = good;
        bytes[at] ^= 0x01; // the chunk's check sum no longer fits
        return bytes;
    };
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        bool sdlRefusesToo;
    };
    // A zlib stream ends in a 4-byte check sum, so length - 5 is the last byte before it and
    // length - 1 lies within it. The cut file keeps ten bytes of data under a header that promises
    // more.
    std::vector<Case> cases = {
        {"a flipped bit near the start of the pixels", flippedAt(data + 6), true},
        {"a flipped bit in the middle", flippedAt(data + length / 2), true},
        {"a flipped bit in the last pixel bytes", flippedAt(data + length - 5), true},
        {"a flipped bit in the stream's own check sum", flippedAt(data + length - 1), true},
        {"cut in its pixels", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(data + 10)), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodePngDirect(c.bytes).outcome, PngDirect::Outcome::Damaged) << c.name;
        EXPECT_FALSE(ImageData::Decode(c.bytes)) << c.name;
        // SDL_image pads a short read with old bytes, so only whole files are asked.
        if (c.sdlRefusesToo) {
            EXPECT_FALSE(ThroughSdlImage(c.bytes)) << c.name << ": SDL_image refuses it too";
        }
    }
}

} // namespace
