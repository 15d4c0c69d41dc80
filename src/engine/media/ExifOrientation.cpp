/*
 * Finds the orientation tag in a JPEG and rearranges pixels to match it. ExifOrientation walks the
 * segments up to the picture data and passes the first EXIF payload to FromTiff, which searches
 * the first tag directory through a bounds-checked Reader. Oriented takes the resulting number
 * separately, so a caller can decode or reduce the picture in between.
 */
#include "engine/media/ExifOrientation.h"

#include <cstring>

namespace engine {
namespace {

struct Reader {
    std::span<const uint8_t> bytes;
    bool little = false;

    // Written with a subtraction so that a huge offset or count cannot wrap around; U16 and U32
    // check nothing themselves, so this has to come first.
    bool Has(size_t at, size_t count) const { return at <= bytes.size() && count <= bytes.size() - at; }
    unsigned U16(size_t at) const { return little ? bytes[at] | bytes[at + 1] << 8 : bytes[at] << 8 | bytes[at + 1]; }
    uint32_t U32(size_t at) const
    {
        return little ? uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                            uint32_t(bytes[at + 3]) << 24
                      : uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
                            uint32_t(bytes[at + 3]);
    }
};

// The orientation tag of a TIFF block (the EXIF payload after "Exif\0\0").
int FromTiff(std::span<const uint8_t> tiff)
{
    Reader r{tiff};
    if (!r.Has(0, 8))
        return 1;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        r.little = true;
    else if (!(tiff[0] == 'M' && tiff[1] == 'M'))
        return 1;
    if (r.U16(2) != 42)
        return 1;
    const uint32_t ifd = r.U32(4);
    if (!r.Has(ifd, 2))
        return 1;
    const unsigned count = r.U16(ifd);
    for (unsigned i = 0; i < count; ++i) {
        // A directory is a two-byte count followed by 12-byte entries: with the directory at 8,
        // entry 1 starts at 8 + 2 + 12 = 22.
        const size_t entry = size_t(ifd) + 2 + size_t(i) * 12;
        if (!r.Has(entry, 12))
            return 1;
        if (r.U16(entry) != 0x0112)
            continue;
        // Within an entry the tag is at 0, the type at 2 and the value at 8; type 3 is a 16-bit
        // number, which sits in the first two value bytes.
        const unsigned value = r.U16(entry + 8);
        return r.U16(entry + 2) == 3 && value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
    return 1;
}

} // namespace

int ExifOrientation(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return 1;
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF)
            return 1;
        const uint8_t marker = bytes[at + 1];
        // These markers stand alone, with no length field to skip.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // The picture data starts: no EXIF block came before it.
        if (marker == 0xDA || marker == 0xD9)
            return 1;
        const size_t length = size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length < 2 || at + 2 + length > bytes.size())
            return 1;
        // The length counts its own two bytes, so 8 covers them and the six identifier bytes; the
        // TIFF block starts at + 10 and has length - 8 bytes.
        if (marker == 0xE1 && length >= 8 && std::memcmp(bytes.data() + at + 4, "Exif\0\0", 6) == 0)
            return FromTiff(bytes.subspan(at + 10, length - 8));
        at += 2 + length;
    }
    return 1;
}

// Walks the output and looks up the source pixel for each position, so every output pixel is
// written exactly once. Orientation 1, an unknown number or an empty image gives a plain copy.
ImageData Oriented(const ImageData& image, int orientation)
{
    if (orientation < 2 || orientation > 8 || image.Empty())
        return image;
    const int w = image.Width(), h = image.Height();
    const bool swap = SwapsSides(orientation);
    const int dw = swap ? h : w, dh = swap ? w : h;
    std::vector<uint8_t> out(size_t(dw) * size_t(dh) * 4);
    const uint8_t* src = image.Pixels().data();
    for (int dy = 0; dy < dh; ++dy) {
        uint8_t* row = out.data() + size_t(dy) * size_t(dw) * 4;
        for (int dx = 0; dx < dw; ++dx) {
            int sx = dx, sy = dy;
            switch (orientation) {
            case 2:
                sx = w - 1 - dx;
                break;
            case 3:
                sx = w - 1 - dx;
                sy = h - 1 - dy;
                break;
            case 4:
                sy = h - 1 - dy;
                break;
            case 5:
                sx = dy;
                sy = dx;
                break;
            // A quarter turn clockwise: a 3 x 2 image becomes 2 x 3, and output (0, 0) reads
            // source (0, 1), the bottom left corner.
            case 6:
                sx = dy;
                sy = h - 1 - dx;
                break;
            case 7:
                sx = w - 1 - dy;
                sy = h - 1 - dx;
                break;
            case 8:
                sx = w - 1 - dy;
                sy = dx;
                break;
            }
            std::memcpy(row + size_t(dx) * 4, src + (size_t(sy) * size_t(w) + size_t(sx)) * 4, 4);
        }
    }
    return ImageData(dw, dh, std::move(out));
}

} // namespace engine
