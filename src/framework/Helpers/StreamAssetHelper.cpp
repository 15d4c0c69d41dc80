#include "framework/Helpers/StreamAssetHelper.h"

#include "engine/assets/Assets.h"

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
    std::optional<std::string> text = engine::Assets::Get().GetText("local_paths");
    if (!text)
        co_return;
    SetFromText(*text);
    co_await engine::NextFrame();
}

void StreamAssetHelper::SetFromText(std::string_view text)
{
    std::vector<std::string>& paths = Paths();
    paths.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        std::replace(line.begin(), line.end(), '\\', '/');
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        paths.push_back(std::move(line));
        start = end + 1;
    }
}

bool StreamAssetHelper::IsAtLocal(std::string_view path)
{
    const std::vector<std::string>& paths = Paths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

const std::vector<std::string>& StreamAssetHelper::LocalPaths() { return Paths(); }

} // namespace Corvane::Helpers
