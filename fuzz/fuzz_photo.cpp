// A photo the player picked: its EXIF turn, and the card back and the table
// background made of it (the reduced JPEG decode included).
#include "FuzzSupport.h"
#include "engine/media/ExifOrientation.h"
#include "game/helpers/PhotoTheme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Installed();
    std::span<const uint8_t> bytes(data, size);
    engine::ExifOrientation(bytes);
    PhotoTheme::MakeCardBack(bytes);
    PhotoTheme::MakeBackground(bytes);
    return 0;
}
