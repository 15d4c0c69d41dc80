#include "engine/media/PngDirect.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace engine {
namespace {

struct Source {
    std::span<const uint8_t> bytes;
    size_t position = 0;
};

void ReadBytes(png_structp png, png_bytep out, size_t length)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // A short file ends the decode; it is never padded with old bytes.
    if (length > source->bytes.size() - source->position)
        png_error(png, "read past the end");
    std::memcpy(out, source->bytes.data() + source->position, length);
    source->position += length;
}

void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void OnWarning(png_structp, png_const_charp) {}

struct Decoding {
    png_structp png = nullptr;
    png_infop info = nullptr;
    Source source;
    std::vector<uint8_t> rgba;
    std::vector<png_bytep> rows;
    int width = 0;
    int height = 0;
};

// Kept apart from the caller's objects so that the jump skips no destructor.
PngDirect::Outcome Run(Decoding& d)
{
    if (setjmp(png_jmpbuf(d.png)))
        return PngDirect::Outcome::Damaged;
    png_set_read_fn(d.png, &d.source, ReadBytes);
#ifdef PNG_IGNORE_ADLER32
    // Each chunk's CRC already covers the compressed stream; zlib's own sum over the
    // inflated rows is a tenth of the decode for nothing.
    png_set_option(d.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(d.png, d.info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(d.png, d.info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (depth != 8 || (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_RGB_ALPHA) ||
        png_get_valid(d.png, d.info, PNG_INFO_tRNS))
        return PngDirect::Outcome::Other;
    if (colour == PNG_COLOR_TYPE_RGB)
        png_set_filler(d.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    d.width = static_cast<int>(width);
    d.height = static_cast<int>(height);
    const size_t rowBytes = size_t(width) * 4;
    if (png_get_rowbytes(d.png, d.info) != rowBytes)
        return PngDirect::Outcome::Other;
    d.rgba.resize(rowBytes * height);
    d.rows.resize(height);
    for (size_t y = 0; y < height; ++y)
        d.rows[y] = d.rgba.data() + rowBytes * y;
    // What follows the pixels is not read, as the general decoder does not read it.
    png_read_image(d.png, d.rows.data());
    return PngDirect::Outcome::Decoded;
}

} // namespace

PngDirect DecodePngDirect(std::span<const uint8_t> bytes)
{
    PngDirect result;
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        result.outcome = PngDirect::Outcome::Damaged;
        return result;
    }
    Decoding d;
    d.source.bytes = bytes;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!d.png)
        return result;
    d.info = png_create_info_struct(d.png);
    if (!d.info) {
        png_destroy_read_struct(&d.png, nullptr, nullptr);
        return result;
    }
    result.outcome = Run(d);
    png_destroy_read_struct(&d.png, &d.info, nullptr);
    if (result.outcome == PngDirect::Outcome::Decoded)
        result.image = ImageData(d.width, d.height, std::move(d.rgba));
    return result;
}

} // namespace engine
