/*
 * Reads, writes and resamples RGBA pictures. Decode first asks DecodeAhead for a finished picture,
 * then checks the declared size and, for a PNG, the chunk layout, before DecodePngDirect or
 * SDL_image gets the bytes. Both encoders go through Encode, which lets SDL_image write into a
 * byte vector by way of the Stream callbacks. Scaled works in two passes over weights from
 * AxisTaps. Failures show as nullopt, an empty vector or an empty image.
 */
#include "engine/media/ImageData.h"

#include "engine/media/DecodeAhead.h"
#include "engine/media/PngDirect.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// The caller makes sure that at + count lies inside the bytes.
uint32_t BigEndian(std::span<const uint8_t> bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    return value;
}

std::optional<ImageData::Size> PngSize(std::span<const uint8_t> bytes)
{
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach just past the height: an 8-byte signature, 4 of chunk length, 4 of type, then
    // width at 16 and height at 20.
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return ImageData::Size{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

// The file reaches IEND, and every chunk up to it lies inside the file.
// SDL_image ignores a short read, so libpng reading past the end gets the
// last bytes again: a chunk that claims to run far past the end keeps it
// reading for minutes, chunks that stop at the end without IEND for ever.
bool PngChunksInside(std::span<const uint8_t> bytes)
{
    size_t at = 8;
    while (at + 8 <= bytes.size()) {
        // A chunk takes 12 bytes beyond its data: length, type and checksum, 4 each. The length is
        // held in 64 bits so that the sum below cannot wrap.
        uint64_t length = BigEndian(bytes, at, 4);
        if (length > 0x7FFFFFFFu || at + 12 + length > bytes.size())
            return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + static_cast<size_t>(length);
    }
    return false;
}

// C4, C8 and CC fall in the same range but do not start a frame: they are Huffman tables, a
// reserved marker and arithmetic coding conditions.
bool IsJpegFrameHeader(uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageData::Size> JpegSize(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return std::nullopt;
    size_t at = 2;
    while (at < bytes.size()) {
        if (bytes[at] != 0xFF)
            return std::nullopt;
        // A marker may be preceded by any number of FF fill bytes.
        while (at < bytes.size() && bytes[at] == 0xFF)
            ++at;
        if (at >= bytes.size())
            return std::nullopt;
        uint8_t marker = bytes[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue;
        // Image data or the end before any frame header: nothing says how big it is.
        if (marker == 0xD9 || marker == 0xDA || at + 2 > bytes.size())
            return std::nullopt;
        size_t length = BigEndian(bytes, at, 2);
        if (length < 2)
            return std::nullopt;
        if (IsJpegFrameHeader(marker)) {
            if (length < 7 || at + 7 > bytes.size())
                return std::nullopt;
            // Here at points to the segment length: two bytes of length and one of sample
            // precision come first, then the height at + 3 and the width at + 5.
            return ImageData::Size{BigEndian(bytes, at + 5, 2), BigEndian(bytes, at + 3, 2)};
        }
        // The length includes its own two bytes, so adding it lands on the next marker.
        at += length;
    }
    return std::nullopt;
}

// Decoding also happens on worker threads, so the codec setup goes through call_once.
void EnsureCodecs()
{
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL stream that appends to a byte vector.
struct VectorStream {
    std::vector<uint8_t>* bytes;
    size_t position = 0;
};

Sint64 StreamSize(SDL_RWops* rw)
{
    return static_cast<Sint64>(static_cast<VectorStream*>(rw->hidden.unknown.data1)->bytes->size());
}

// A target past the end is accepted, as in a file; the vector grows only when something is written
// there.
Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    auto* stream = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(stream->position)
                                          : static_cast<Sint64>(stream->bytes->size());
    Sint64 target = base + offset;
    if (target < 0)
        return -1;
    stream->position = static_cast<size_t>(target);
    return target;
}

size_t StreamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

// Overwrites from the current position and grows the vector when the data runs past its end; a gap
// left by an earlier seek is filled with zeros. Returns the number of objects, not bytes, as SDL
// expects.
size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count)
{
    auto* stream = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    size_t length = size * count;
    if (stream->position + length > stream->bytes->size())
        stream->bytes->resize(stream->position + length);
    std::memcpy(stream->bytes->data() + stream->position, data, length);
    stream->position += length;
    return count;
}

// Frees only the SDL_RWops; the VectorStream and its vector belong to Encode.
int StreamClose(SDL_RWops* rw)
{
    SDL_FreeRW(rw);
    return 0;
}

// Wraps the pixels in a surface without copying them and runs save on it, which returns 0 on
// success. The image must therefore stay unchanged until save returns.
template <typename Save> std::vector<uint8_t> Encode(const ImageData& image, Save save)
{
    std::vector<uint8_t> out;
    if (image.Empty())
        return out;
    EnsureCodecs();
    // SDL only reads through this pointer while saving.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Pixels().data()), image.Width(),
                                                          image.Height(), 32, image.Width() * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return out;
    VectorStream stream{&out};
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->hidden.unknown.data1 = &stream;
    int rc = save(surface.get(), rw);
    // The save functions are called with 0 for their free argument, so the stream is closed here
    // and nowhere else.
    SDL_RWclose(rw);
    // A failed encoder may already have written part of a file.
    if (rc != 0)
        out.clear();
    return out;
}

// Source taps and weights for each output position along one axis.
struct Tap {
    int index;
    float weight;
};

// The weights for one output position add up to about 1, and indices stay within 0..source - 1.
// Both sizes must be positive.
std::vector<std::vector<Tap>> AxisTaps(int source, int target)
{
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(target));
    double scale = static_cast<double>(source) / target;
    for (int o = 0; o < target; ++o) {
        auto& list = taps[static_cast<size_t>(o)];
        // Shrinking: each output covers scale source pixels, weighted by overlap. From 5 to 2 the
        // scale is 2.5, and output 0 takes pixels 0, 1 and 2 with weights 0.4, 0.4 and 0.2.
        if (scale > 1.0) {
            double begin = o * scale;
            double end = begin + scale;
            for (int i = static_cast<int>(std::floor(begin)); i < source && i < end; ++i) {
                double overlap = std::min<double>(end, i + 1) - std::max<double>(begin, i);
                if (overlap > 1e-9)
                    list.push_back({i, static_cast<float>(overlap / scale)});
            }
        } else {
            // Growing or equal: pixel centres are aligned and the two nearest sources blended.
            // From 2 to 4, output 1 has its centre at 0.25 and takes 0.75 of pixel 0 and 0.25 of
            // pixel 1. Output 0 has its centre at -0.25, and clamping gives both weights to pixel
            // 0.
            double center = (o + 0.5) * scale - 0.5;
            int i0 = static_cast<int>(std::floor(center));
            float t = static_cast<float>(center - i0);
            int a = std::clamp(i0, 0, source - 1);
            int b = std::clamp(i0 + 1, 0, source - 1);
            list.push_back({a, 1.0f - t});
            if (t > 0.0f)
                list.push_back({b, t});
        }
    }
    return taps;
}

} // namespace

ImageData::ImageData(int width, int height) : ImageData(width, height, Pixel{}) {}

// A size that is not positive or is over kMaxPixels leaves the image empty; nothing is thrown, so
// callers check Empty().
ImageData::ImageData(int width, int height, Pixel fill)
{
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels)
        return;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

ImageData::ImageData(int width, int height, std::vector<uint8_t> rgba)
{
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

std::optional<ImageData::Size> ImageData::DeclaredSize(std::span<const uint8_t> bytes)
{
    if (auto png = PngSize(bytes))
        return png;
    return JpegSize(bytes);
}

std::optional<ImageData> ImageData::Decode(std::span<const uint8_t> bytes)
{
    // The outer optional says whether a job existed, the inner one whether it decoded. A picture
    // that failed ahead is returned as nullopt, not tried again.
    if (auto ahead = DecodeAhead::Take(bytes))
        return std::move(*ahead);
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX))
        return std::nullopt;
    // A header can declare far more pixels than the file holds; the decoders
    // would allocate for the declared size before finding out.
    auto declared = DeclaredSize(bytes);
    // Dividing avoids a product that could overflow with 32-bit PNG sizes. At a height of 3000 the
    // limit is 8388608 / 3000 = 2796 pixels of width.
    if (!declared || declared->width <= 0 || declared->height <= 0 || declared->width > kMaxPixels / declared->height)
        return std::nullopt;
    if (PngSize(bytes)) {
        if (!PngChunksInside(bytes))
            return std::nullopt;
        // An outcome other than Decoded or Damaged falls through to SDL_image below.
        PngDirect direct = DecodePngDirect(bytes);
        if (direct.outcome == PngDirect::Outcome::Decoded)
            return std::move(direct.image);
        if (direct.outcome == PngDirect::Outcome::Damaged)
            return std::nullopt;
    }
    EnsureCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return std::nullopt;
    SurfacePtr loaded;
    if (IMG_isPNG(rw))
        loaded.reset(IMG_LoadPNG_RW(rw));
    else if (IMG_isJPG(rw))
        loaded.reset(IMG_LoadJPG_RW(rw));
    SDL_RWclose(rw);
    // Checked again on the real surface, since the first check relied on the header alone.
    if (!loaded || loaded->w <= 0 || loaded->h <= 0 || static_cast<long long>(loaded->w) * loaded->h > kMaxPixels)
        return std::nullopt;
    // RGBA32 means the byte order R, G, B, A on any machine, which is the layout of pixels_.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    loaded.reset();
    if (!rgba)
        return std::nullopt;

    ImageData image;
    image.width_ = rgba->w;
    image.height_ = rgba->h;
    size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    image.pixels_.resize(rowBytes * static_cast<size_t>(rgba->h));
    if (SDL_LockSurface(rgba.get()) != 0)
        return std::nullopt;
    // Copied row by row because an SDL surface may pad its rows, pitch being larger than rowBytes,
    // while pixels_ is packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixels_.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) +
                        static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y),
                    rowBytes);
    SDL_UnlockSurface(rgba.get());
    return image;
}

std::vector<uint8_t> ImageData::EncodePng() const
{
    return Encode(*this, [](SDL_Surface* surface, SDL_RWops* rw) { return IMG_SavePNG_RW(surface, rw, 0); });
}

std::vector<uint8_t> ImageData::EncodeJpeg(int quality) const
{
    int q = std::clamp(quality, 0, 100);
    return Encode(*this, [q](SDL_Surface* surface, SDL_RWops* rw) { return IMG_SaveJPG_RW(surface, rw, 0, q); });
}

ImageData::Pixel ImageData::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {};
    const uint8_t* p =
        pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void ImageData::SetPixel(int x, int y, Pixel pixel)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

// Scales the columns of every source row first, then blends those rows into the new height. Float
// sums are kept between the passes, so rounding happens once, at the end.
ImageData ImageData::Scaled(int width, int height) const
{
    if (width <= 0 || height <= 0 || Empty())
        return {};
    if (width == width_ && height == height_)
        return *this;
    // The horizontal pass holds the new width at the old height, 16 bytes a pixel.
    if (static_cast<long long>(width) * height > kMaxPixels || static_cast<long long>(width) * height_ > kMaxPixels)
        return {};

    // Premultiplied, so averaging is by coverage.
    const size_t sw = static_cast<size_t>(width_);
    auto columns = AxisTaps(width_, width);
    auto rows = AxisTaps(height_, height);
    const size_t tw = static_cast<size_t>(width);
    std::vector<float> horizontal(tw * static_cast<size_t>(height_) * 4, 0.0f);
    for (size_t y = 0; y < static_cast<size_t>(height_); ++y) {
        for (size_t x = 0; x < tw; ++x) {
            float* out = &horizontal[(y * tw + x) * 4];
            for (const Tap& tap : columns[x]) {
                const uint8_t* in = &pixels_[(y * sw + static_cast<size_t>(tap.index)) * 4];
                // Colour is multiplied by alpha as 0..1, while alpha itself stays in 0..255; the
                // second pass relies on this when it divides.
                float weight = tap.weight * (in[3] / 255.0f);
                for (int c = 0; c < 3; ++c)
                    out[c] += in[c] * weight;
                out[3] += in[3] * tap.weight;
            }
        }
    }

    ImageData result(width, height);
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        for (size_t x = 0; x < tw; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (const Tap& tap : rows[y]) {
                const float* in = &horizontal[(static_cast<size_t>(tap.index) * tw + x) * 4];
                for (int c = 0; c < 4; ++c)
                    sum[c] += in[c] * tap.weight;
            }
            uint8_t* out = &result.pixels_[(y * tw + x) * 4];
            float alpha = std::clamp(sum[3], 0.0f, 255.0f);
            out[3] = static_cast<uint8_t>(std::lround(alpha));
            for (int c = 0; c < 3; ++c) {
                // Undoes the premultiplication. Opaque red averaged with a transparent pixel gives
                // sums of 127.5 for both red and alpha, so red comes back as 255 with alpha 128.
                // Zero alpha gives black instead of a division by zero.
                float value = alpha > 0.0f ? sum[c] * 255.0f / alpha : 0.0f;
                out[c] = static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
            }
        }
    }
    return result;
}

ImageData ImageData::Cropped(int x, int y, int width, int height) const
{
    int left = std::max(x, 0);
    int top = std::max(y, 0);
    // Added in 64 bits so that a large x plus width cannot overflow. With x = -10 and width = 30
    // on a wide enough image, left is 0 and right is 20, so the result is 20 pixels wide. A
    // negative size ends up empty.
    long long rightWide = std::min<long long>(static_cast<long long>(x) + width, width_);
    long long bottomWide = std::min<long long>(static_cast<long long>(y) + height, height_);
    if (rightWide <= left || bottomWide <= top)
        return {};
    int right = static_cast<int>(rightWide);
    int bottom = static_cast<int>(bottomWide);
    ImageData result(right - left, bottom - top);
    size_t rowBytes = static_cast<size_t>(right - left) * 4;
    for (int row = top; row < bottom; ++row)
        std::memcpy(result.pixels_.data() + static_cast<size_t>(row - top) * rowBytes,
                    pixels_.data() +
                        (static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(left)) * 4,
                    rowBytes);
    return result;
}

} // namespace engine
