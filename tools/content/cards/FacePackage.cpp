/*
 * Converts a FaceSet to and from one JSON package, building the PNG and JSON parts in memory and
 * storing them as Base64 text. WritePackage encodes the parts and ReadPackage decodes them again,
 * except for the thumbnail, which it does not read. The keys written by LayoutJson and
 * FrameTableJson are the ones ReadPackage looks up, so both sides must change together. Cairo
 * handles PNG data through callbacks that append to a vector or step through one.
 */
#include "FacePackage.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace cardart {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Cairo may call this many times for one picture, so it appends to the vector passed as closure
// and never replaces its content.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

struct Reader {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length)
{
    auto* r = static_cast<Reader*>(closure);
    // Cairo wants exactly length bytes or an error. Reporting a short rest as a read error makes a
    // truncated PNG fail in DecodePng.
    if (r->at + length > r->bytes->size())
        return CAIRO_STATUS_READ_ERROR;
    std::copy_n(r->bytes->data() + r->at, length, data);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

std::vector<uint8_t> ToBytes(const std::string& text) { return {text.begin(), text.end()}; }

nlohmann::ordered_json Colour(Rgb c)
{
    // Adding 0.5 rounds to the nearest step, where the cast alone would cut off: 0.12 * 255 is
    // 30.6, which gives 31 and not 30. It also absorbs small errors from dividing by 255 in
    // ReadColour.
    auto channel = [](double v) { return static_cast<int>(v * 255 + 0.5); };
    return {{"r", channel(c.r)}, {"g", channel(c.g)}, {"b", channel(c.b)}, {"a", 255}};
}

nlohmann::ordered_json Pos(Position p) { return {{"x", p.x}, {"y", p.y}}; }

// Alpha is not read, as Rgb has no place for it; Colour writes it as 255.
Rgb ReadColour(const nlohmann::json& j)
{
    return {j.at("r").get<double>() / 255, j.at("g").get<double>() / 255, j.at("b").get<double>() / 255};
}

Position ReadPos(const nlohmann::json& j) { return {j.at("x").get<double>(), j.at("y").get<double>()}; }

} // namespace

std::string Base64Encode(const std::vector<uint8_t>& bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes form a 24-bit group that is cut into four 6-bit indexes. Missing bytes count
        // as zero and their characters become "=": the single byte 77 gives indexes 19 and 16, so
        // the text is "TQ==".
        uint32_t group = bytes[i] << 16;
        if (i + 1 < bytes.size())
            group |= bytes[i + 1] << 8;
        if (i + 2 < bytes.size())
            group |= bytes[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(const std::string& text)
{
    std::vector<uint8_t> out;
    // Gathers 6 bits per character and emits a byte whenever 8 are there. For "TQ==", 19 and 16
    // make 1232 with 12 bits; shifting right by the 4 left over gives 77. Older bits remain in
    // group, but the cast to uint8_t cuts them off.
    uint32_t group = 0;
    int bits = 0;
    for (char c : text) {
        // Padding ends the text: what follows is ignored, and leftover bits are dropped.
        if (c == '=')
            break;
        // The length 64 excludes the terminator, so a NUL in the text is refused. So are spaces
        // and line breaks, which are not in the alphabet.
        const char* p = std::char_traits<char>::find(kAlphabet, 64, c);
        if (!p)
            return std::nullopt;
        group = (group << 6) | static_cast<uint32_t>(p - kAlphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(group >> bits));
        }
    }
    return out;
}

std::vector<uint8_t> EncodePng(cairo_surface_t* surface)
{
    std::vector<uint8_t> out;
    cairo_surface_write_to_png_stream(surface, AppendBytes, &out);
    return out;
}

Surface DecodePng(const std::vector<uint8_t>& bytes)
{
    Reader reader{&bytes};
    Surface s(cairo_image_surface_create_from_png_stream(ReadBytes, &reader));
    // On failure cairo returns an error surface and not a null pointer, so the status has to be
    // checked and turned into the null that callers test for.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return s;
}

bool WritePng(cairo_surface_t* surface, const std::filesystem::path& path)
{
    return WriteBytes(path, EncodePng(surface));
}

bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Empty input counts as failure, so a picture that encoded to no bytes is reported even when
    // the stream itself is fine.
    return bool(out) && !bytes.empty();
}

std::string FrameTableJson(const FaceSet& faces)
{
    // Created as an object explicitly: with no frames, a default value would be written as null
    // and not as {}.
    nlohmann::ordered_json frames = nlohmann::ordered_json::object();
    for (const auto& [name, f] : faces.frames)
        frames[name] = {{"x", f.x},  {"y", f.y},  {"w", f.w},       {"h", f.h},
                        {"offX", 0}, {"offY", 0}, {"sourceW", f.w}, {"sourceH", f.h}};
    return nlohmann::ordered_json{{"frames", frames}}.dump(1);
}

std::string LayoutJson(const Layout& layout)
{
    // An explicit array for the same reason: a layout without specials gives [].
    nlohmann::ordered_json specials = nlohmann::ordered_json::array();
    for (const auto& [index, s] : layout.specials)
        specials.push_back({{"index", index}, {"path", s.path}, {"bottom_center_pos", Pos(s.pos)}});
    nlohmann::ordered_json j = {{"red_color", Colour(layout.red)},
                                {"black_color", Colour(layout.black)},
                                {"left_top_pos", Pos(layout.leftTop)},
                                {"right_top_pos", Pos(layout.rightTop)},
                                {"bottom_center_pos", Pos(layout.bottomCenter)},
                                {"special_poker_config", specials}};
    return j.dump(1);
}

bool WritePackage(const std::filesystem::path& path, const FaceSet& faces, cairo_surface_t* thumbnail)
{
    nlohmann::ordered_json package = {
        {"thumbnail.png", Base64Encode(EncodePng(thumbnail))},
        {"config.json", Base64Encode(ToBytes(LayoutJson(faces.layout)))},
        {"collection.json", Base64Encode(ToBytes(FrameTableJson(faces)))},
        {"collection.png", Base64Encode(EncodePng(faces.sheet.get()))},
    };
    return WriteBytes(path, ToBytes(package.dump()));
}

std::optional<FaceSet> ReadPackage(const std::filesystem::path& path)
{
    // A file that cannot be opened leaves text empty. Parsing that throws, so it ends in the same
    // catch as damaged content.
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        auto package = nlohmann::json::parse(text);
        // Throws on a missing member, a value that is not a string or bad Base64, so the code
        // below needs no checks of its own.
        auto part = [&](const char* name) {
            auto bytes = Base64Decode(package.at(name).get<std::string>());
            if (!bytes)
                throw std::runtime_error(std::string(name) + " is not Base64");
            return *bytes;
        };
        FaceSet faces;
        faces.sheet = DecodePng(part("collection.png"));
        if (!faces.sheet)
            throw std::runtime_error("collection.png does not decode");
        auto sheetBytes = part("collection.json");
        auto table = nlohmann::json::parse(sheetBytes.begin(), sheetBytes.end());
        for (const auto& [name, f] : table.at("frames").items())
            faces.frames[name] = {f.at("x").get<int>(), f.at("y").get<int>(), f.at("w").get<int>(),
                                  f.at("h").get<int>()};
        auto layoutBytes = part("config.json");
        auto layout = nlohmann::json::parse(layoutBytes.begin(), layoutBytes.end());
        faces.layout.red = ReadColour(layout.at("red_color"));
        faces.layout.black = ReadColour(layout.at("black_color"));
        faces.layout.leftTop = ReadPos(layout.at("left_top_pos"));
        faces.layout.rightTop = ReadPos(layout.at("right_top_pos"));
        faces.layout.bottomCenter = ReadPos(layout.at("bottom_center_pos"));
        // Drops whatever a fresh Layout may hold, so the specials come from the package alone. If
        // an index occurs twice, emplace keeps the first.
        faces.layout.specials.clear();
        for (const auto& s : layout.at("special_poker_config"))
            faces.layout.specials.emplace(s.at("index").get<int>(),
                                          Special{s.at("path").get<std::string>(), ReadPos(s.at("bottom_center_pos"))});
        return faces;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
        return std::nullopt;
    }
}

} // namespace cardart
