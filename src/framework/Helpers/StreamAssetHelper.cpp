/*
 * Keeps the list of shipped file paths in memory and answers whether a path is on it. Initialize
 * loads the packaged list and passes its text to SetFromText, which replaces the previous entries.
 * Until the list is filled, or when the packaged one is missing, IsAtLocal finds nothing.
 */
#include "framework/Helpers/StreamAssetHelper.h"

#include "engine/assets/AssetProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"

#include <algorithm>
#include <cctype>

namespace Corvane::Helpers {
namespace {

std::vector<std::string>& Paths()
{
    static std::vector<std::string> paths;
    return paths;
}

} // namespace

engine::Routine StreamAssetHelper::Initialize()
{
    Paths().clear();
    engine::AssetProvider* assets = engine::Current().assets;
    std::optional<std::vector<uint8_t>> bytes = assets ? assets->LoadPackaged(kListResource) : std::nullopt;
    if (!bytes) {
        engine::LogWarning("[Assetbundle] no packaged ", kListResource, "; no bundle or loose file counts as shipped");
        co_return;
    }
    SetFromText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // Locals of a coroutine live on across a suspension, so the buffer is freed here, once the
    // paths are copied out.
    bytes.reset();
    co_await engine::NextFrame();
}

void StreamAssetHelper::SetFromText(std::string_view text)
{
    std::vector<std::string>& paths = Paths();
    paths.clear();
    size_t start = 0;
    // Lines end at "\n", "\r\n" or a lone "\r"; a last line break adds no empty line.
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        // Entries use forward slashes only, and since IsAtLocal compares exactly, callers must ask
        // with them too.
        std::replace(line.begin(), line.end(), '\\', '/');
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        paths.push_back(std::move(line));
        start = end + 1;
        // Takes "\r\n" as one break: in "a\r\nb" end is 1 and start goes from 2 to 3. Otherwise an
        // empty entry would follow "a".
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
}

bool StreamAssetHelper::IsAtLocal(std::string_view path)
{
    const std::vector<std::string>& paths = Paths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

const std::vector<std::string>& StreamAssetHelper::LocalPaths() { return Paths(); }

} // namespace Corvane::Helpers
