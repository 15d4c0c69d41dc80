#pragma once
// Which files ship in the app's packaged-files folder. The list is the
// packaged resource "local_paths", written when the app is built; bundles
// appear under the platform folder ("GooglePlay/common.assetbundle"), loose
// files without it ("themeConfig.json").
//
//   co_await StreamAssetHelper::Initialize();      // first step of start-up
//   if (StreamAssetHelper::IsAtLocal("GooglePlay/local.assetbundle")) ...
#include "engine/routine/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Helpers {

class StreamAssetHelper {
public:
    static constexpr const char* kListResource = "local_paths";

    static engine::Routine Initialize();
    // Exactly that path (case-sensitive) is in the list.
    static bool IsAtLocal(std::string_view path);
    static const std::vector<std::string>& LocalPaths();
    // Builds the list from the text of "local_paths": "\" becomes "/",
    // trailing white space goes, blank lines stay.
    static void SetFromText(std::string_view text);
};

} // namespace Corvane::Helpers
