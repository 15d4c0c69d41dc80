/*
 * Picks a download's size cap from the ending of its path, compared in lower case; an unknown
 * ending gets kOther.
 */
#include "game/helpers/DownloadLimits.h"

#include "engine/core/AsciiCase.h"

#include <string>

namespace {

bool EndsWith(const std::string& text, std::string_view tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

std::size_t DownloadLimits::ForFile(std::string_view name)
{
    // The query or fragment goes first: "A.PNG?v=2" becomes "a.png". Without one, the position is
    // npos and the whole name stays.
    std::string path = engine::ToLowerAscii(std::string(name.substr(0, name.find_first_of("?#"))));
    if (EndsWith(path, ".png") || EndsWith(path, ".jpg") || EndsWith(path, ".jpeg"))
        return kPicture;
    if (EndsWith(path, ".assetbundle"))
        return kBundle;
    if (EndsWith(path, ".json"))
        return path.find("theme/cardfront/") != std::string::npos ? kFacePackage : kDescription;
    if (EndsWith(path, ".csv") || EndsWith(path, ".txt"))
        return kTable;
    return kOther;
}
