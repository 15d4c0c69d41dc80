/*
 * Finds the pictures a template will show and starts decoding them before it is built.
 * DecodePicturesAhead() gathers sprite names from the JSON, nested templates included, turns each
 * into a file path and hands the bytes of the files it finds to DecodeAhead.
 */
#include "engine/assets/Assets.h"
#include "engine/media/DecodeAhead.h"
#include "engine/template/TemplateLoader.h"

namespace engine {
namespace {

constexpr int kMaxNesting = 16;

bool IsSpriteKey(const std::string& key) { return key == "sprite" || key == "SpriteOn" || key == "SpriteOff"; }

// The file a sprite name is read from, as Assets names them: "sprites/NAME.png"
// (or .jpg), or an atlas entry "ATLAS:ENTRY" whose atlas names its picture.
// Empty when there is none; a wrong guess only costs a decode nobody takes.
std::string PictureFile(const std::string& name)
{
    Assets& assets = Assets::Get();
    size_t colon = name.find(':');
    if (colon == std::string::npos) {
        std::string base = "sprites/" + name;
        return assets.GetBytes(base + ".png") ? base + ".png" : base + ".jpg";
    }
    std::string atlas = name.substr(0, colon);
    auto text = assets.GetText("sprites/" + atlas + ".json");
    if (!text)
        return {};
    // With exceptions off, bad JSON gives a discarded value, which fails the is_object() test
    // below.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("texture") || !json["texture"].is_string())
        return {};
    // The texture path is relative to the atlas's own folder: atlas "ui/cards" with texture
    // "cards.png" gives "sprites/ui/cards.png".
    std::string folder = "sprites/";
    if (size_t slash = atlas.rfind('/'); slash != std::string::npos)
        folder += atlas.substr(0, slash + 1);
    return folder + json["texture"].get<std::string>();
}

} // namespace

// Walks every object and array, so sprite keys count at any level, including inside "set"
// overrides. Depth grows only on entering another template, which ends the walk when templates
// nest each other in a circle.
void TemplateLoader::CollectSprites(const nlohmann::json& data, std::set<std::string>& names, int depth)
{
    if (depth > kMaxNesting)
        return;
    if (data.is_object()) {
        for (auto it = data.begin(); it != data.end(); ++it) {
            if (IsSpriteKey(it.key()) && it->is_string() && !it->get_ref<const std::string&>().empty())
                names.insert(it->get<std::string>());
            else if (it.key() == "template" && it->is_string()) {
                if (const nlohmann::json* nested = Parsed(it->get<std::string>()))
                    CollectSprites(*nested, names, depth + 1);
            } else if (it->is_structured())
                CollectSprites(*it, names, depth);
        }
    } else if (data.is_array()) {
        for (const auto& entry : data)
            CollectSprites(entry, names, depth);
    }
}

void TemplateLoader::DecodePicturesAhead(std::string_view name)
{
    const nlohmann::json* data = Parsed(name);
    if (!data)
        return;
    std::set<std::string> sprites;
    CollectSprites(*data, sprites, 0);
    // A second set, because several atlas entries can share one picture, which then needs a single
    // decode.
    std::set<std::string> files;
    for (const std::string& sprite : sprites)
        if (std::string file = PictureFile(sprite); !file.empty())
            files.insert(file);
    for (const std::string& file : files)
        if (auto bytes = Assets::Get().GetBytes(file))
            DecodeAhead::Start(file, *bytes);
}

} // namespace engine
