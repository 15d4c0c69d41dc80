// Packs the content bundles and lists the shipped files, at build time.
//
//   bundle_packer pack --layout layout.json --source content --source build/content
//                      --bundles build/content/files/GooglePlay --resources build/content/resources
//   bundle_packer copy --from content/files --to build/content/files
//   bundle_packer list --root build/content/files --out build/content/resources/local_paths
//
// Every output is written only when its bytes change, so a rebuild with the
// same content touches nothing.
#include "BundleLayout.h"
#include "ZipWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool SameBytes(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    // A missing target counts as different, which is how a new file gets written. Comparing sizes
    // first avoids reading two files that cannot be equal.
    if (!fs::is_regular_file(b, error) || fs::file_size(a, error) != fs::file_size(b, error))
        return false;
    return ReadFile(a) == ReadFile(b);
}

// Moves `fresh` over `target` unless the target has those bytes already.
bool Replace(const fs::path& fresh, const fs::path& target)
{
    std::error_code error;
    // Dropping the new copy leaves the target's modification time alone, so build steps that
    // depend on it do not run again.
    if (SameBytes(fresh, target)) {
        fs::remove(fresh, error);
        return true;
    }
    fs::rename(fresh, target, error);
    if (error)
        std::fprintf(stderr, "bundle_packer: cannot write %s: %s\n", target.c_str(), error.message().c_str());
    return !error;
}

bool WriteIfChanged(const fs::path& target, const std::vector<uint8_t>& bytes)
{
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    // The new copy lies beside its target, so the rename stays within one folder. List skips names
    // with this ending, so the two must change together.
    fs::path fresh = target.string() + ".new";
    {
        // The inner scope closes the stream before Replace reads the file back to compare it.
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "bundle_packer: cannot write %s\n", fresh.c_str());
            return false;
        }
    }
    return Replace(fresh, target);
}

// Relative path ("/"-separated) -> file, over the folders in order; the first folder that has a path wins.
std::map<std::string, fs::path> ListFiles(const std::vector<fs::path>& roots)
{
    // emplace leaves an existing key alone, which is what makes the first folder win. The map also
    // sorts the names, so the result does not depend on the order in which the directory iterator
    // finds files.
    std::map<std::string, fs::path> files;
    for (const auto& root : roots) {
        std::error_code error;
        // A folder that cannot be opened sets error at once and adds nothing; the walk goes on
        // with the next root.
        for (auto it = fs::recursive_directory_iterator(root, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error))
            if (it->is_regular_file(error))
                files.emplace(it->path().lexically_relative(root).generic_string(), it->path());
    }
    return files;
}

struct Arguments {
    std::string command;
    std::map<std::string, std::vector<std::string>> values;
    const std::string& One(const std::string& key) const
    {
        // Static, so that the reference returned for an absent option stays valid. When an option
        // is repeated the last value counts; Pack reads --source from values directly because it
        // needs the whole list.
        static const std::string none;
        auto it = values.find(key);
        return it == values.end() || it->second.empty() ? none : it->second.back();
    }
};

int Usage()
{
    std::fputs("usage: bundle_packer pack --layout FILE --source DIR... --bundles DIR --resources DIR\n"
               "       bundle_packer copy --from DIR --to DIR\n"
               "       bundle_packer list --root DIR --out FILE\n",
               stderr);
    return 2;
}

// Merges the sources into one sorted file map, zips what each rule takes, then copies what the
// resources selection takes. The selections are independent: one file can go into several bundles
// and into the resources too. The first failure ends the run with 1, and outputs finished before
// it stay in place.
int Pack(const Arguments& args)
{
    std::string error;
    auto layout = BundleLayout::Read(args.One("--layout"), error);
    if (!layout) {
        std::fprintf(stderr, "bundle_packer: %s\n", error.c_str());
        return 1;
    }
    std::vector<fs::path> sources;
    for (const auto& s : args.values.count("--source") ? args.values.at("--source") : std::vector<std::string>{})
        sources.emplace_back(s);
    auto files = ListFiles(sources);
    fs::path bundles = args.One("--bundles");
    fs::path resources = args.One("--resources");
    if (bundles.empty() || resources.empty())
        return Usage();
    std::error_code fsError;
    fs::create_directories(bundles, fsError);

    for (const auto& rule : layout->bundles) {
        ZipWriter zip;
        // Stays 0 for a rule that takes no file. Its bundle is still written, as the 22-byte empty
        // archive, and reported as 0 assets.
        size_t count = 0;
        for (const auto& [name, file] : files) // a map: entries in name order
            if (rule.files.Takes(name)) {
                zip.Add(name, ReadFile(file));
                ++count;
            }
        fs::path target = bundles / rule.name;
        // Comparing whole archives in Replace works because ZipWriter gives equal bytes for equal
        // entries in equal order, and the map supplies that order.
        fs::path fresh = target.string() + ".new";
        if (!zip.Write(fresh.string(), error)) {
            std::fprintf(stderr, "bundle_packer: %s\n", error.c_str());
            return 1;
        }
        if (!Replace(fresh, target))
            return 1;
        std::printf("%s: %zu assets, %ju bytes\n", rule.name.c_str(), count,
                    static_cast<uintmax_t>(fs::file_size(target)));
    }
    for (const auto& [name, file] : files)
        if (layout->resources.Takes(name) && !WriteIfChanged(resources / name, ReadFile(file)))
            return 1;
    return 0;
}

// Adds and replaces files but deletes none: a file under --to with no counterpart under --from
// stays there. Comparing before WriteIfChanged spares writing a temporary copy of an unchanged
// file.
int Copy(const Arguments& args)
{
    fs::path to = args.One("--to");
    if (args.One("--from").empty() || to.empty())
        return Usage();
    for (const auto& [name, file] : ListFiles({args.One("--from")}))
        if (!SameBytes(file, to / name) && !WriteIfChanged(to / name, ReadFile(file)))
            return 1;
    return 0;
}

int List(const Arguments& args)
{
    fs::path root = args.One("--root");
    fs::path out = args.One("--out");
    if (root.empty() || out.empty())
        return Usage();
    std::string text;
    // Names shorter than four characters are let through first, since size() - 4 would wrap around
    // and make compare throw.
    for (const auto& [name, file] : ListFiles({root}))
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".new") != 0)
            text += name + "\n";
    return WriteIfChanged(out, std::vector<uint8_t>(text.begin(), text.end())) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    Arguments args;
    args.command = argv[1];
    // Options are read as name and value pairs, and a last name without a value is dropped: in
    // "pack --layout a.json --source", argc is 5, so the loop stops at i = 4.
    for (int i = 2; i + 1 < argc; i += 2)
        args.values[argv[i]].push_back(argv[i + 1]);
    if (args.command == "pack")
        return Pack(args);
    if (args.command == "copy")
        return Copy(args);
    if (args.command == "list")
        return List(args);
    return Usage();
}
