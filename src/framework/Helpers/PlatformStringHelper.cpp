/*
 * Looks up configuration texts by key, asking the remote reader first and the packaged texts
 * second. StartInitialized fetches the platform's file, parses it and puts the result into the
 * shared map, so before the first load only the remote reader or a directly filled map can answer.
 * A key found in neither gives an empty text and a warning.
 */
#include "framework/Helpers/PlatformStringHelper.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"
#include "framework/Loaders/LoaderHelper.h"

#include <cctype>
#include <set>

namespace Corvane::Helpers {

std::map<std::string, std::string, std::less<>> PlatformStringHelper::string_configs;

namespace {

struct State {
    PlatformStringHelper::RemoteReader remote;
    bool loaded = false;
    std::set<std::string, std::less<>> warned;
};

State& Current()
{
    static State state;
    return state;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string PlatformStringHelper::ConfigFileName()
{
    return "string_platforms/string_" + engine::ToLowerAscii(GetPlatformString());
}

std::map<std::string, std::string, std::less<>> PlatformStringHelper::ParseConfigs(std::string_view text)
{
    std::map<std::string, std::string, std::less<>> configs;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        size_t comma = line.find(',');
        if (comma == std::string_view::npos)
            continue;
        std::string_view value = line.substr(comma + 1);
        // Cuts off further fields; without a second comma find gives npos and the whole rest is
        // kept.
        value = value.substr(0, value.find(','));
        // The last line for a repeated key wins. Keys are not trimmed, while trimming the value
        // also drops the "\r" of a CR LF line: "bannerView, abc \r" stores "abc".
        configs[std::string(line.substr(0, comma))] = std::string(Trim(value));
    }
    return configs;
}

engine::Routine PlatformStringHelper::StartInitialized()
{
    // A text resource is asked for by its name; the shipped copy carries ".txt".
    std::string name = ConfigFileName();
    // Stays false when no file is found; string_configs is replaced only after one has been read.
    Current().loaded = false;
    auto bytes = Loaders::LoaderHelper::GetAsset(name + ".txt");
    if (!bytes)
        bytes = Loaders::LoaderHelper::GetAsset(name);
    if (!bytes) {
        engine::LogWarning("[PlatformString] no packaged configuration ", name);
        co_return;
    }
    string_configs = ParseConfigs(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    Current().loaded = true;
    co_await engine::NextFrame();
}

std::string PlatformStringHelper::GetString(const std::string& key)
{
    State& state = Current();
    if (state.remote) {
        if (auto remote = state.remote(key); remote && !remote->empty())
            return *remote;
    }
    if (auto it = string_configs.find(key); it != string_configs.end())
        return it->second;
    // insert reports true only for a key not yet in the set, so each missing key is logged once.
    if (state.warned.insert(key).second)
        engine::LogWarning("[PlatformString] no configuration text for ", key);
    return {};
}

void PlatformStringHelper::SetRemoteReader(RemoteReader reader) { Current().remote = std::move(reader); }

bool PlatformStringHelper::Loaded() { return Current().loaded; }

} // namespace Corvane::Helpers
