// A picture (background, face sheet, thumbnail) through the image loader.
#include "FuzzSupport.h"
#include "engine/media/ImageData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Installed();
    std::span<const uint8_t> bytes(data, size);
    engine::ImageData::DeclaredSize(bytes);
    if (auto image = engine::ImageData::Decode(bytes))
        image->Scaled(13, 19);
    return 0;
}
