/*
 * Decodes a JPEG through libjpeg with its built-in scaling, straight into RGBA rows.
 * DecodeJpegReduced takes a picture decoded ahead if there is one, otherwise sets up the error
 * handlers and runs Decode. Fatal libjpeg errors jump back into Decode, which reports false, and
 * the decompressor is destroyed on either path.
 */
#include "engine/media/JpegReduced.h"

#include "engine/media/DecodeAhead.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace engine {
namespace {

// base has to stay the first member: OnError casts the jpeg_error_mgr pointer back to ErrorJump.
struct ErrorJump {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, hence the jump.
void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }

// Warnings are counted, not printed.
void Quiet(j_common_ptr info, int level)
{
    // Warnings arrive with level -1, trace messages with 0 and up.
    if (level < 0)
        ++info->err->num_warnings;
}

// Kept apart from the caller's objects so that the jump skips no destructor.
bool Decode(std::span<const uint8_t> bytes, int denominator, jpeg_decompress_struct& info, ErrorJump& error,
            std::vector<uint8_t>& rgba, int& width, int& height)
{
    if (setjmp(error.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(denominator);
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The size is known only after the start call; libjpeg rounds up, so 5 pixels at 1/2 give 3.
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgba.data() + size_t(info.output_scanline) * size_t(width) * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

std::optional<ImageData> DecodeJpegReduced(std::span<const uint8_t> bytes, int denominator)
{
    if (auto ahead = DecodeAhead::Take(bytes, denominator))
        return std::move(*ahead);
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8 ||
        (denominator != 1 && denominator != 2 && denominator != 4 && denominator != 8))
        return std::nullopt;
    // Zeroed so that destroying it also works when creation itself failed.
    jpeg_decompress_struct info{};
    ErrorJump error{};
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = OnError;
    error.base.emit_message = Quiet;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    const bool ok = Decode(bytes, denominator, info, error, rgba, width, height);
    jpeg_destroy_decompress(&info);
    // A cut file decodes with grey rows where its data ran out; libjpeg warns
    // about it, and such a picture is damaged.
    if (!ok || error.base.num_warnings > 0 || width <= 0 || height <= 0)
        return std::nullopt;
    return ImageData(width, height, std::move(rgba));
}

} // namespace engine
