// A content bundle (zip), opened by the asset provider the game uses and every entry read back.
#include "FuzzSupport.h"
#include "engine/assets/BundleAssetProvider.h"
#include "engine/assets/ZipBundle.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Installed();
    // Each run of the target leaves nothing behind; the fork mode starts many.
    static const fuzz::ScratchFolder scratch;
    static const fs::path file = scratch.path / "fuzz.assetbundle";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::string error;
    if (auto bundle = engine::ZipBundle::Open(file, "fuzz.assetbundle", error))
        for (size_t entry = 0; entry < bundle->EntryCount(); ++entry) {
            bundle->Find(bundle->EntryName(entry));
            bundle->Read(entry, error);
        }

    engine::BundleAssetProvider provider{engine::PackagedResources()};
    if (provider.OpenBundle(file, "fuzz.assetbundle"))
        for (const char* name : {"themeConfig.json", "dk.png", "toast_message_ui.json", "Localization.json"})
            provider.Load(name);
    return 0;
}
