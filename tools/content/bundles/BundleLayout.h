#pragma once
// Which content file goes into which bundle, read from a layout file:
//
//   { "bundles": [ { "name": "common.assetbundle", "include": ["sprites/**"], "exclude": ["sprites/dk.png"] } ],
//     "resources": { "include": ["templates/Poker.json"] } }
//
// Patterns are relative paths with "/" between parts: "*" and "?" match
// within one part, "**" matches any number of whole parts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FileSelection {
    std::vector<std::string> include;
    std::vector<std::string> exclude;
    bool Takes(std::string_view path) const;
};

struct BundleRule {
    std::string name;
    FileSelection files;
};

struct BundleLayout {
    std::vector<BundleRule> bundles;
    FileSelection resources;

    // Nullopt with `error` set when the file is missing or not a layout.
    static std::optional<BundleLayout> Read(const std::string& file, std::string& error);
};

bool MatchesPattern(std::string_view pattern, std::string_view path);
