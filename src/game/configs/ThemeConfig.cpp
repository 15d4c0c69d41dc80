/*
 * Reads the theme catalogue into three lists and turns their names into content paths. FromJson
 * gives a result only when all three lists read cleanly, and UpdateThemes then edits them in place
 * through Prefix. Prefix never removes an entry, because a player's choice is stored as an index.
 */
#include "game/configs/ThemeConfig.h"

#include "engine/assets/AssetProvider.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace {

// On false, `out` may already hold some entries; FromJson then drops the whole config, so they go
// no further.
bool ReadList(const nlohmann::json& j, const char* member, std::vector<std::string>& out)
{
    auto it = j.find(member);
    if (it == j.end() || it->is_null())
        return true;
    if (!it->is_array())
        return false;
    for (const auto& entry : *it) {
        if (!entry.is_string())
            return false;
        out.push_back(entry.get<std::string>());
    }
    return true;
}

void Prefix(std::vector<std::string>& list, std::string_view folder)
{
    for (std::string& entry : list) {
        if (entry.empty())
            continue;
        // A name prefixed once now contains "theme/", so a second call does not prefix it again.
        if (entry.find("theme/") == std::string::npos)
            entry.insert(0, folder);
        // Checked after prefixing, so the test sees the full path. Backslashes are refused
        // separately.
        if (!engine::IsSafeRelativePath(entry) || entry.find('\\') != std::string::npos) {
            engine::LogWarning("[Theme] refused a catalogue entry that leaves the content folders: ", entry);
            entry.clear();
        }
    }
}

} // namespace

std::optional<ThemeConfig> ThemeConfig::FromJson(std::string_view text)
{
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return std::nullopt;
    ThemeConfig config;
    if (!ReadList(j, "desktops", config.desktops) || !ReadList(j, "cards", config.cards) ||
        !ReadList(j, "fronts", config.fronts))
        return std::nullopt;
    return config;
}

void ThemeConfig::UpdateThemes()
{
    Prefix(desktops, "theme/background/");
    Prefix(cards, "theme/cardbackground/");
    Prefix(fronts, "theme/cardfront/");
}
