/*
 * Reads a JSON layout that assigns files to named bundles by path patterns, and decides whether a
 * selection takes a given path. Patterns and paths are split at slashes and compared part by part,
 * with "**" standing for any number of parts. Reading is all or nothing: the first malformed entry
 * gives an error text and no layout.
 */
#include "BundleLayout.h"

#include <algorithm>
#include <fnmatch.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// The views point into path, which must outlive them. Empty parts are kept: "a/" gives "a" and "",
// and an empty path gives one empty part.
std::vector<std::string_view> Parts(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos)
            slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

bool MatchParts(const std::vector<std::string_view>& pattern, size_t p, const std::vector<std::string_view>& path,
                size_t q)
{
    if (p == pattern.size())
        return q == path.size();
    if (pattern[p] == "**") {
        for (size_t skip = q; skip <= path.size(); ++skip)
            if (MatchParts(pattern, p + 1, path, skip))
                return true;
        return false;
    }
    if (q == path.size())
        return false;
    // fnmatch needs terminated strings, which views into a longer path are not. As it sees one
    // part at a time, "*" cannot reach across a slash; FNM_NOESCAPE makes a backslash an ordinary
    // character.
    std::string part(pattern[p]), name(path[q]);
    return fnmatch(part.c_str(), name.c_str(), FNM_NOESCAPE) == 0 && MatchParts(pattern, p + 1, path, q + 1);
}

bool ReadList(const nlohmann::json& object, const char* key, std::vector<std::string>& out)
{
    auto it = object.find(key);
    // A missing list is no error and adds nothing. On a wrong item, the strings before it are
    // already in out, so callers must drop the result on false.
    if (it == object.end())
        return true;
    if (!it->is_array())
        return false;
    for (auto& item : *it) {
        if (!item.is_string())
            return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

bool ReadSelection(const nlohmann::json& object, FileSelection& out)
{
    return object.is_object() && ReadList(object, "include", out.include) && ReadList(object, "exclude", out.exclude);
}

} // namespace

bool MatchesPattern(std::string_view pattern, std::string_view path)
{
    return MatchParts(Parts(pattern), 0, Parts(path), 0);
}

// An exclude pattern beats an include pattern, and a selection without include patterns takes
// nothing.
bool FileSelection::Takes(std::string_view path) const
{
    auto matches = [path](const std::string& pattern) { return MatchesPattern(pattern, path); };
    return std::any_of(include.begin(), include.end(), matches) &&
           std::none_of(exclude.begin(), exclude.end(), matches);
}

std::optional<BundleLayout> BundleLayout::Read(const std::string& file, std::string& error)
{
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("bundles") || !json["bundles"].is_array()) {
        error = file + " is not a bundle layout";
        return std::nullopt;
    }
    BundleLayout layout;
    for (auto& entry : json["bundles"]) {
        BundleRule rule;
        // The order matters: the entry must be known to be an object with a string name before
        // anything is read from it.
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !ReadSelection(entry, rule.files)) {
            error = file + ": a bundle needs a name and lists of patterns";
            return std::nullopt;
        }
        rule.name = entry["name"].get<std::string>();
        layout.bundles.push_back(std::move(rule));
    }
    // Without "resources" the selection stays empty and takes no file.
    if (json.contains("resources") && !ReadSelection(json["resources"], layout.resources)) {
        error = file + ": \"resources\" needs lists of patterns";
        return std::nullopt;
    }
    return layout;
}
