/*
 * Reads theme catalogues from JSON and copies the shipped part of the art into the app's folder.
 * ReadCatalogue turns one file into three lists of relative paths, checking each entry as it goes.
 * Ship takes two such catalogues, compares them, looks for the files on disk and only then copies.
 * Each failure prints its reason to stderr and stops the work at once.
 */
#include "Catalogue.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace themeart {
namespace {

// Judges the text alone and never touches the disk. Only a whole part equal to ".." is refused, so
// "a..b.png" passes. Backslashes are refused because a path on POSIX does not split at them, which
// would hide a ".." next to one.
bool Safe(const std::string& entry)
{
    if (entry.empty() || entry.front() == '/' || entry.find('\\') != std::string::npos)
        return false;
    for (const auto& part : fs::path(entry))
        if (part == "..")
            return false;
    return true;
}

// Appends as it reads, so after a failure `out` may hold some entries; ReadCatalogue then drops
// the whole catalogue.
bool ReadList(const nlohmann::json& j, const char* member, const char* prefix, std::vector<std::string>& out,
              const fs::path& path)
{
    auto it = j.find(member);
    if (it == j.end() || !it->is_array()) {
        std::fprintf(stderr, "%s: \"%s\" is not a list\n", path.c_str(), member);
        return false;
    }
    for (const auto& e : *it) {
        if (!e.is_string()) {
            std::fprintf(stderr, "%s: an entry of \"%s\" is not a text\n", path.c_str(), member);
            return false;
        }
        std::string name = e.get<std::string>();
        // A bare "bg1.jpg" in "desktops" becomes "theme/background/bg1.jpg", while a name that
        // already contains "theme/" stays as it is.
        if (name.find("theme/") == std::string::npos)
            name = prefix + name;
        if (!Safe(name)) {
            std::fprintf(stderr, "%s: entry \"%s\" leaves the content folder\n", path.c_str(), name.c_str());
            return false;
        }
        out.push_back(name);
    }
    return true;
}

bool IsPrefix(const std::vector<std::string>& a, const std::vector<std::string>& b, const char* member)
{
    // The size test must come first: std::equal reads as many items from `b` as `a` has and would
    // run past a shorter `b`. An empty `a` passes.
    if (a.size() > b.size() || !std::equal(a.begin(), a.end(), b.begin())) {
        std::fprintf(stderr, "themeConfig.json: the shipped \"%s\" must begin the server's, in the same order\n",
                     member);
        return false;
    }
    return true;
}

bool Copy(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    // The result of this call is overwritten by the copy below, which fails in turn if the folder
    // could not be made.
    fs::create_directories(to.parent_path(), ec);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec)
        std::fprintf(stderr, "cannot copy %s to %s: %s\n", from.c_str(), to.c_str(), ec.message().c_str());
    return !ec;
}

} // namespace

std::optional<Catalogue> ReadCatalogue(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // With exceptions off, bad JSON gives a discarded value. A file that cannot be opened reads as
    // empty input and ends in the same message.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        std::fprintf(stderr, "%s: not a JSON object\n", path.c_str());
        return std::nullopt;
    }
    Catalogue c;
    if (!ReadList(j, "desktops", "theme/background/", c.desktops, path) ||
        !ReadList(j, "cards", "theme/cardbackground/", c.cards, path) ||
        !ReadList(j, "fronts", "theme/cardfront/", c.fronts, path))
        return std::nullopt;
    return c;
}

std::string SmallName(const std::string& name)
{
    // Dots are counted over the whole path, folders included. A name with none or several comes
    // back unchanged, so Ship then looks for the same file twice.
    auto dot = name.find('.');
    if (dot == std::string::npos || name.find('.', dot + 1) != std::string::npos)
        return name;
    return name.substr(0, dot) + "_small." + name.substr(dot + 1);
}

bool Ship(const Catalogue& shipped, const Catalogue& server, const fs::path& serverDir, const fs::path& filesDir)
{
    if (!IsPrefix(shipped.desktops, server.desktops, "desktops") || !IsPrefix(shipped.cards, server.cards, "cards") ||
        !IsPrefix(shipped.fronts, server.fronts, "fronts"))
        return false;
    // All server entries are checked before the first copy, so a missing picture leaves the
    // packaged folder untouched. The shipped entries need no check of their own, as they begin the
    // server's lists.
    std::vector<std::string> needed;
    for (const auto* list : {&server.desktops, &server.cards, &server.fronts})
        needed.insert(needed.end(), list->begin(), list->end());
    for (const auto& d : server.desktops)
        needed.push_back(SmallName(d));
    for (const auto& name : needed)
        if (!fs::is_regular_file(serverDir / name)) {
            std::fprintf(stderr, "themeConfig.json lists %s, but no art was made for it\n", name.c_str());
            return false;
        }
    std::vector<std::string> ship;
    for (const auto* list : {&shipped.desktops, &shipped.cards, &shipped.fronts})
        ship.insert(ship.end(), list->begin(), list->end());
    for (const auto& d : shipped.desktops)
        ship.push_back(SmallName(d));
    // A failed copy stops here, and the files copied before it stay in place.
    for (const auto& name : ship)
        if (!Copy(serverDir / name, filesDir / name))
            return false;
    return true;
}

} // namespace themeart
