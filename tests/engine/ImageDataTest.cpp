/*
 * Checks picture encoding, decoding, scaling and cropping on small generated images whose results
 * can be worked out by hand. Damaged and oversized files are built by editing freshly encoded ones
 * or by assembling PNG chunks byte by byte. For oversized files it is not enough that decoding
 * fails: SDL's allocator is replaced for the duration, to show that the refusal came before any
 * large block was requested. SDL's memory functions are global, so the watch must stay scoped to
 * the decode it measures.
 */
#include "engine/media/ImageData.h"
#include "ScratchDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <random>

namespace {

using engine::ImageData;
using Pixel = ImageData::Pixel;

// Makes an image in which position shows in the colour. The factors 37 and 53 are odd, so red does
// not repeat within 256 columns, nor green within 256 rows. The casts wrap: in a 16-wide image
// alpha at x = 13, y = 0 is 255 - 260 = -5, stored as 251.
ImageData Pattern(int width, int height)
{
    ImageData image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           {static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 53),
                            static_cast<uint8_t>((x + y) * 11), static_cast<uint8_t>(255 - x * 20 - y)});
    return image;
}

TEST(ImageData, PngRoundTripIsExact)
{
    ImageData image = Pattern(7, 5);
    // A fully transparent pixel with a colour exposes any step that multiplies colour by alpha,
    // since that would turn 10, 20, 30 into 0.
    image.SetPixel(0, 0, {10, 20, 30, 0});
    auto png = image.EncodePng();
    // Must hold before the signature bytes are indexed.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[2], 'N');
    auto decoded = ImageData::Decode(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 7);
    EXPECT_EQ(decoded->Height(), 5);
    EXPECT_EQ(decoded->GetPixel(0, 0), (Pixel{10, 20, 30, 0})) << "colour under zero alpha is kept";
    // The last pixel of the last row would differ if rows were flipped: green is 4 * 53 = 212 at
    // the bottom and 0 at the top.
    EXPECT_EQ(decoded->GetPixel(6, 4), image.GetPixel(6, 4)) << "row 0 is the top";
    EXPECT_TRUE(*decoded == image);
}

TEST(ImageData, JpegRoundTripIsClose)
{
    // A smooth gradient without wrapping, as x * 8 reaches 248 and y * 10 reaches 230. Lossy
    // compression keeps such a picture close, whereas the sharp jumps of Pattern() would not allow
    // a tight bound.
    ImageData image(32, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            image.SetPixel(x, y, {static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 10), 128, 255});
    auto good = image.EncodeJpeg(95);
    auto poor = image.EncodeJpeg(5);
    ASSERT_FALSE(good.empty());
    // Every JPEG file starts with the marker FF D8.
    EXPECT_EQ(good[0], 0xFF);
    EXPECT_EQ(good[1], 0xD8);
    EXPECT_LT(poor.size(), good.size());

    auto decoded = ImageData::Decode(good);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->Width(), 32);
    ASSERT_EQ(decoded->Height(), 24);
    // Collects the largest error over all colour channels, so there is one bound to check. Alpha
    // is checked separately because JPEG stores none and the decoder has to fill in 255.
    int worst = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            Pixel a = image.GetPixel(x, y);
            Pixel b = decoded->GetPixel(x, y);
            EXPECT_EQ(b.a, 255);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 12);
}

TEST(ImageData, DecodeRefusesWhatIsNotAWholePngOrJpeg)
{
    auto png = Pattern(16, 16).EncodePng();
    auto jpeg = Pattern(16, 16).EncodeJpeg(80);
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<uint8_t> noise(2000);
    for (auto& b : noise)
        b = static_cast<uint8_t>(random());

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Each row fails at a different depth: no signature, a good signature with nonsense after it,
    // or a good start that ends too early. The bmp row is refused for its format, as only PNG and
    // JPEG are accepted.
    std::vector<Case> cases = {
        {"empty", {}},
        {"noise", noise},
        {"png signature then noise",
         [&] {
             // The first 8 bytes are the PNG signature, enough to get past a check of the file
             // type.
             std::vector<uint8_t> v(png.begin(), png.begin() + 8);
             v.insert(v.end(), noise.begin(), noise.end());
             return v;
         }()},
        {"truncated png", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"jpeg start then noise",
         [&] {
             std::vector<uint8_t> v = {0xFF, 0xD8, 0xFF, 0xE0};
             v.insert(v.end(), noise.begin(), noise.end());
             return v;
         }()},
        {"bmp", {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0,   24,
                 0,   0,   0,  0, 0, 4, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ImageData::Decode(c.bytes)) << c.name;
    // Shows that the refusals above come from the damage and not from an encoder whose files never
    // decode.
    ASSERT_TRUE(ImageData::Decode(jpeg)) << "the untouched files still decode";
    ASSERT_TRUE(ImageData::Decode(png));
}

// Writes the lowest byte last and works backwards, shifting the value down by 8 bits each time.
// For example 40000 is 0x9C40, so a count of 4 gives 00 00 9C 40. The vector must already hold at
// + count bytes.
void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i, value >>= 8)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value);
}

// The checksum PNG requires for each chunk, computed bit by bit without a table. It has to be
// right, or a decoder could reject a test file for its checksum instead of for the fault being
// tested.
uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied only for set bits, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends length, type, data and checksum, so a chunk takes 12 bytes more than its data: a 13-byte
// header adds 25. The type must have at least four characters.
void AppendPngChunk(std::vector<uint8_t>& png, const char* type, std::vector<uint8_t> data)
{
    size_t start = png.size();
    png.resize(start + 8);
    PutBigEndian(png, start, static_cast<uint32_t>(data.size()), 4);
    std::copy(type, type + 4, png.begin() + static_cast<long>(start) + 4);
    png.insert(png.end(), data.begin(), data.end());
    // Covers the type and the data but not the length. The pointer is taken only after the insert,
    // because growing the vector may move its storage.
    uint32_t crc = Crc32(png.data() + start + 4, data.size() + 4);
    png.resize(png.size() + 4);
    PutBigEndian(png, png.size() - 4, crc, 4);
}

// A small, well-formed PNG whose header declares width x height; its pixel data
// is a few bytes, as in a decompression bomb.
std::vector<uint8_t> PngDeclaring(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The three bytes after bit depth and colour type stay zero, which selects the standard
    // compression and filter methods and no interlacing.
    std::vector<uint8_t> header(13, 0);
    PutBigEndian(header, 0, width, 4);
    PutBigEndian(header, 4, height, 4);
    header[8] = 8; // bit depth
    header[9] = 6; // RGBA
    AppendPngChunk(png, "IHDR", header);
    AppendPngChunk(png, "IDAT", {0x78, 0x01, 0x01, 0x05, 0x00, 0xFA, 0xFF, 0, 0, 0, 0, 0, 0x00, 0x05, 0x00, 0x01});
    AppendPngChunk(png, "IEND", {});
    return png;
}

// A real JPEG with its frame header rewritten to declare width x height.
std::vector<uint8_t> JpegDeclaring(uint16_t width, uint16_t height)
{
    auto jpeg = Pattern(16, 16).EncodeJpeg(80);
    // Starts after the two-byte start marker and looks for a baseline (C0) or progressive (C2)
    // frame header. The bound i + 9 < size keeps the last byte written, at i + 8, inside the file.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            // Marker, segment length and sample precision take 5 bytes, and JPEG stores height
            // before width.
            PutBigEndian(jpeg, i + 5, height, 2);
            PutBigEndian(jpeg, i + 7, width, 2);
            return jpeg;
        }
    // The file is returned unchanged, but the running test is marked as failed, so a bomb that was
    // never made cannot go unnoticed.
    ADD_FAILURE() << "the encoder wrote no frame header";
    return jpeg;
}

// Records the largest block SDL and its codecs ask for, and refuses big ones so
// a failing run stays quick.
struct AllocationWatch {
    // All state is static because SDL takes plain functions with no user pointer. Only one watch
    // may therefore exist at a time. The maximum is atomic so that allocations from several
    // threads are counted correctly.
    static inline std::atomic<size_t> largest{0};
    static inline SDL_malloc_func realMalloc;
    static inline SDL_calloc_func realCalloc;
    static inline SDL_realloc_func realRealloc;
    static inline SDL_free_func realFree;
    static constexpr size_t kRefuseAbove = 64u << 20;

    // Raises the maximum and tells whether the request may go ahead. A failed exchange reloads
    // "seen", so the loop ends as soon as another thread has stored a larger value. Refused sizes
    // are recorded too, which is what the tests look at.
    static bool Note(size_t size)
    {
        size_t seen = largest.load();
        while (size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
        return size <= kRefuseAbove;
    }
    static void* Malloc(size_t size) { return Note(size) ? realMalloc(size) : nullptr; }
    static void* Calloc(size_t count, size_t size)
    {
        // If count * size would overflow, SIZE_MAX is noted instead, so the request is refused
        // rather than wrapping to a small number. Testing size first avoids a division by zero.
        return Note(size && count > SIZE_MAX / size ? SIZE_MAX : count * size) ? realCalloc(count, size) : nullptr;
    }
    // On refusal the old block stays valid and still belongs to the caller, as with a failed
    // realloc.
    static void* Realloc(void* p, size_t size) { return Note(size) ? realRealloc(p, size) : nullptr; }

    AllocationWatch()
    {
        // The current functions must be saved before they are replaced, since the wrappers call
        // them. SDL's own free is kept: the wrappers return blocks from the real allocator, so a
        // block may be released before or after the watch ends.
        SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, realFree);
        largest = 0;
    }
    ~AllocationWatch() { SDL_SetMemoryFunctions(realMalloc, realCalloc, realRealloc, realFree); }
};

TEST(ImageData, HeadersGiveTheDeclaredSize)
{
    auto png = Pattern(7, 5).EncodePng();
    auto jpeg = Pattern(9, 4).EncodeJpeg(80);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // Empty when no size can be read from the bytes.
        std::optional<ImageData::Size> size;
    };
    // DeclaredSize() reports what the header says, even for sizes that Decode() refuses. The PNG
    // cut at 20 bytes ends after the width: 8 bytes of signature, 8 of chunk length and type, 4 of
    // width. The bad JPEG segment claims 65,535 bytes in a six-byte file.
    std::vector<Case> cases = {
        {"png", png, ImageData::Size{7, 5}},
        {"jpeg", jpeg, ImageData::Size{9, 4}},
        {"png bomb", PngDeclaring(40000, 40000), ImageData::Size{40000, 40000}},
        {"jpeg bomb", JpegDeclaring(40000, 40000), ImageData::Size{40000, 40000}},
        {"png cut inside its header", std::vector<uint8_t>(png.begin(), png.begin() + 20), std::nullopt},
        {"jpeg cut before its frame header", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 6), std::nullopt},
        {"jpeg segment length running past the end", {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF}, std::nullopt},
        {"jpeg image data before any frame header", {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}, std::nullopt},
        {"empty", {}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageData::DeclaredSize(c.bytes), c.size) << c.name;
}

TEST(ImageData, PicturesDeclaringTooManyPixelsAreRefusedBeforeDecoding)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"png 40000 x 40000", PngDeclaring(40000, 40000)},
        {"png 2^31-1 wide", PngDeclaring(0x7FFFFFFF, 1)},
        // Width times height overflows a 64-bit count (found by fuzz_image).
        {"png 2^32-1 x 2^32-1", PngDeclaring(0xFFFFFFFF, 0xFFFFFFFF)},
        {"damaged png declaring 2^32-1 x 2^32-1",
         {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0xfe, 0xff, 0x2c, 0x89, 0x49, 0x48, 0x44,
          0x52, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
          0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
          0xff, 0xff, 0xff, 0xff, 0x0d, 0x0a, 0x2e, 0x0a, 0x1a, 0x0a, 0x2c, 0x2c}},
        {"jpeg 40000 x 40000", JpegDeclaring(40000, 40000)},
        {"jpeg 65000 x 8000", JpegDeclaring(65000, 8000)},
    };
    for (const auto& c : cases) {
        // A new watch for each case resets the maximum, so one case cannot affect the next.
        AllocationWatch watch;
        EXPECT_FALSE(ImageData::Decode(c.bytes)) << c.name;
        // A failed Decode() alone proves little, as the watch refuses large blocks and would make
        // a started decoder fail as well. The recorded maximum settles it: 40000 x 40000 pixels at
        // 4 bytes each would ask for 6.4 billion bytes.
        EXPECT_LT(AllocationWatch::largest.load(), 16u << 20) << c.name << ": the decoder was started";
    }
}

TEST(ImageData, APictureThatWouldPassTheMemoryBudgetIsRefusedAndTheGamesLargestPicturesStillDecode)
{
    // 709 bytes declaring 53096 x 642: within the old limit, its decoded copy
    // and a scaled copy asked for over 512 MB (found by fuzz_image).
    std::string text = ScratchDir::Read(std::filesystem::path(ENGINE_TEST_DATA_DIR) / "jpeg_53096x642.jpg");
    std::vector<uint8_t> bomb(text.begin(), text.end());
    // Confirms that the data file was found and is intact; an empty read would also fail to decode
    // and let the test pass for the wrong reason.
    ASSERT_EQ(bomb.size(), 709u);
    {
        AllocationWatch watch;
        // 53096 x 642 is 34,087,632 pixels, about 136 MB at 4 bytes each for one copy.
        EXPECT_FALSE(ImageData::Decode(bomb));
        EXPECT_LT(AllocationWatch::largest.load(), 16u << 20) << "the decoder was started";
    }

    // A table background is 1080 x 1920; the face sheets are narrower.
    const ImageData background(1080, 1920, Pixel{20, 90, 60, 255});
    for (const auto& bytes : {background.EncodeJpeg(90), background.EncodePng()}) {
        auto decoded = ImageData::Decode(bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Width(), 1080);
        EXPECT_EQ(decoded->Scaled(360, 640).Width(), 360);
    }
}

TEST(ImageData, AScaledCopyOverThePixelLimitIsEmpty)
{
    // The horizontal pass holds the new width at the old height (2049 x 4096
    // here), however small the result; a result over the limit had no pixels
    // to write into.
    const ImageData tall(1, 4096, Pixel{1, 2, 3, 255});
    EXPECT_TRUE(tall.Scaled(2049, 1).Empty());
    EXPECT_TRUE(tall.Scaled(4097, 4096).Empty());
    // The same tall source scales normally when the intermediate is small: 4 x 4096 is 16,384
    // pixels, against 8,392,704 for a width of 2049.
    EXPECT_EQ(tall.Scaled(4, 1).Width(), 4);
}

TEST(ImageData, APngWhoseChunkRunsPastTheEndIsRefused)
{
    std::vector<uint8_t> png = Pattern(6, 6).EncodePng();
    ASSERT_TRUE(ImageData::Decode(png));
    // A background chunk after the header that claims 131,078 bytes, as in a
    // 2 KB picture that kept libpng reading for minutes (found by fuzz_image).
    std::vector<uint8_t> background;
    AppendPngChunk(background, "bKGD", {0x00, 0xff, 0x00, 0xff, 0x00, 0xff});
    // The chunk is built correctly first and then its length is altered from 00 00 00 06 to 00 02
    // 00 06, which is 131,078.
    background[1] = 0x02;
    // 33 bytes are the 8-byte signature plus the 25-byte header chunk, so the damaged chunk lands
    // on a chunk boundary.
    std::vector<uint8_t> damaged(png.begin(), png.begin() + 33);
    damaged.insert(damaged.end(), background.begin(), background.end());
    damaged.insert(damaged.end(), png.begin() + 33, png.end());
    EXPECT_FALSE(ImageData::Decode(damaged));

    // Removes the 12-byte end chunk and the last 8 bytes of the chunk before it.
    std::vector<uint8_t> cut(png.begin(), png.end() - 20);
    EXPECT_FALSE(ImageData::Decode(cut));
    // Whole chunks up to the end of the file but no IEND (found by fuzz_face_package).
    std::vector<uint8_t> noEnd(png.begin(), png.end() - 12);
    EXPECT_FALSE(ImageData::Decode(noEnd));
}

TEST(ImageData, DownscaleAveragesBlocks)
{
    // 2x2 blocks of four colours shrink to one pixel each.
    const Pixel colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    ImageData blocks(4, 4);
    // Integer division picks the block: x = 3, y = 0 gives index 0 * 2 + 1 = 1, the green one.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            blocks.SetPixel(x, y, colours[(y / 2) * 2 + x / 2]);
    ImageData small = blocks.Scaled(2, 2);
    ASSERT_EQ(small.Width(), 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(small.GetPixel(i % 2, i / 2), colours[i]) << i;

    // A one-pixel checkerboard becomes an even grey, not a sample of one colour.
    ImageData checker(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker.SetPixel(x, y, (x + y) % 2 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255});
    // Each output pixel covers 8 / 3, about 2.67, source columns and rows, so black and white do
    // not balance exactly. Hence the tolerance of 20 around 128.
    ImageData grey = checker.Scaled(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            Pixel p = grey.GetPixel(x, y);
            EXPECT_NEAR(p.r, 128, 20) << x << "," << y;
            EXPECT_EQ(p.a, 255);
        }

    // 3 -> 2 columns: the middle source column is split between both outputs.
    ImageData row(3, 1);
    row.SetPixel(0, 0, {0, 0, 0, 255});
    row.SetPixel(1, 0, {90, 0, 0, 255});
    row.SetPixel(2, 0, {240, 0, 0, 255});
    // Each output covers 1.5 source columns: (0 + 90 * 0.5) / 1.5 = 30 and (90 * 0.5 + 240) / 1.5
    // = 190.
    ImageData two = row.Scaled(2, 1);
    EXPECT_EQ(two.GetPixel(0, 0).r, 30);
    EXPECT_EQ(two.GetPixel(1, 0).r, 190);
}

TEST(ImageData, ScalingWeighsColourByAlpha)
{
    ImageData edge(2, 1);
    edge.SetPixel(0, 0, {0, 0, 0, 0});
    edge.SetPixel(1, 0, {200, 100, 50, 255});
    // The transparent pixel contributes no colour, only transparency: alpha is 255 / 2 rounded to
    // 128 and the colour stays 200, 100, 50. A plain average would give 100, 50, 25 and darken the
    // edges of cut-out pictures.
    Pixel p = edge.Scaled(1, 1).GetPixel(0, 0);
    EXPECT_EQ(p, (Pixel{200, 100, 50, 128}));
}

TEST(ImageData, UpscaleInterpolates)
{
    ImageData row(2, 1);
    row.SetPixel(0, 0, {0, 0, 0, 255});
    row.SetPixel(1, 0, {200, 0, 0, 255});
    ImageData wide = row.Scaled(4, 1);
    std::vector<int> reds;
    for (int x = 0; x < 4; ++x)
        reds.push_back(wide.GetPixel(x, 0).r);
    // Output centres fall at source positions -0.25, 0.25, 0.75 and 1.25. The outer two are
    // clamped to the end pixels; the inner two give 200 * 0.25 = 50 and 200 * 0.75 = 150.
    EXPECT_EQ(reds, (std::vector<int>{0, 50, 150, 200}));
    EXPECT_TRUE(row.Scaled(2, 1) == row);
    // A zero dimension gives an empty image instead of a failure.
    EXPECT_TRUE(row.Scaled(0, 5).Empty());
}

TEST(ImageData, CropClipsToTheImage)
{
    ImageData image = Pattern(6, 4);
    ImageData inside = image.Cropped(1, 2, 3, 2);
    ASSERT_EQ(inside.Width(), 3);
    ASSERT_EQ(inside.Height(), 2);
    EXPECT_EQ(inside.GetPixel(0, 0), image.GetPixel(1, 2));
    // The crop starts at (1, 2), so its pixel (2, 1) is source pixel (3, 3).
    EXPECT_EQ(inside.GetPixel(2, 1), image.GetPixel(3, 3));

    // Columns -2 to 2 are clipped to 0 to 2 and rows 3 to 12 to row 3 alone. The size shrinks to 3
    // x 1; the missing part is not padded.
    ImageData overhang = image.Cropped(-2, 3, 5, 10);
    EXPECT_EQ(overhang.Width(), 3);
    EXPECT_EQ(overhang.Height(), 1);
    EXPECT_EQ(overhang.GetPixel(0, 0), image.GetPixel(0, 3));

    // Column 6 is the first one past the right edge, so nothing is left to copy.
    EXPECT_TRUE(image.Cropped(6, 0, 2, 2).Empty());
    EXPECT_TRUE(image.Cropped(0, 0, -1, 2).Empty());
}

TEST(ImageData, PixelAccessOutsideIsHarmless)
{
    ImageData image(2, 2, Pixel{1, 2, 3, 4});
    // x = 2 is one past the end of the row. Written without a range check it would land on the
    // next row's first pixel or beyond the buffer.
    image.SetPixel(2, 0, {9, 9, 9, 9});
    image.SetPixel(-1, -1, {9, 9, 9, 9});
    EXPECT_EQ(image.GetPixel(5, 5), Pixel{});
    EXPECT_EQ(image.GetPixel(1, 1), (Pixel{1, 2, 3, 4}));
    // A 3 x 3 image needs 3 * 3 * 4 = 36 bytes, so 10 are rejected.
    EXPECT_TRUE(ImageData(3, 3, std::vector<uint8_t>(10)).Empty()) << "wrong byte count";
    EXPECT_TRUE(ImageData().EncodePng().empty());
}

} // namespace
