/*
 * Turns layout text into a PokerFrontThemeConfigJson and answers, card by card, which centre frame
 * to draw and where. FromJson starts from an object holding the header's defaults and lets each
 * reader overwrite only what the text supplies, so a partial layout still comes out complete. The
 * first member of a wrong kind throws through Fail, so a half-read layout is never returned.
 * Centre lookups ask FindSpecial first and then fall back to the suit's frame or the common centre
 * position.
 */
#include "game/configs/PokerFrontThemeConfigJson.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("layout: " + what); }

// Only an absent member gives the fallback. A member that is present but null is not a number and
// throws.
float Number(const Json& object, const char* member, float fallback)
{
    auto it = object.find(member);
    if (it == object.end())
        return fallback;
    if (!it->is_number())
        Fail(std::string(member) + " is not a number");
    return it->get<float>();
}

void ReadColor(const Json& json, const char* member, engine::Color& color)
{
    auto it = json.find(member);
    if (it == json.end())
        return;
    if (!it->is_object())
        Fail(std::string(member) + " is not a colour object");
    // Each channel falls back to the value already in the colour: {"r": 10} over the default red
    // 198, 40, 40, 255 gives 10, 40, 40, 255.
    color = {Number(*it, "r", color.r), Number(*it, "g", color.g), Number(*it, "b", color.b),
             Number(*it, "a", color.a)};
}

void ReadPosition(const Json& json, const char* member, engine::Vec2& position)
{
    auto it = json.find(member);
    if (it == json.end())
        return;
    if (!it->is_object())
        Fail(std::string(member) + " is not a position object");
    position = {Number(*it, "x", position.x), Number(*it, "y", position.y)};
}

const char* SuitFrame(int index)
{
    // Integer division groups the cards by 13: index 12 gives 0 (spade), 13 gives 1 (heart) and 51
    // gives 3 (diamond).
    switch (index / 13) {
    case 1:
        return "heart";
    case 2:
        return "club";
    case 3:
        return "diamond";
    default:
        return "spade";
    }
}

} // namespace

PokerFrontThemeConfigJson PokerFrontThemeConfigJson::FromJson(std::string_view text)
{
    // With exceptions turned off, bad text comes back as a discarded value, so Fail can report it
    // as the std::runtime_error that callers are promised.
    auto json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        Fail("not a JSON object");
    PokerFrontThemeConfigJson layout;
    ReadColor(json, "red_color", layout.red_color);
    ReadColor(json, "black_color", layout.black_color);
    ReadPosition(json, "left_top_pos", layout.left_top_pos);
    ReadPosition(json, "right_top_pos", layout.right_top_pos);
    ReadPosition(json, "bottom_center_pos", layout.bottom_center_pos);
    // A null list counts as absent here, whereas a null colour or position throws.
    if (auto it = json.find("special_poker_config"); it != json.end() && !it->is_null()) {
        if (!it->is_array())
            Fail("special_poker_config is not a list");
        for (const Json& entry : *it) {
            if (!entry.is_object())
                Fail("a special entry is not an object");
            PokerFrontThemeConfigPath special;
            if (auto index = entry.find("index"); index != entry.end()) {
                // The kind of the number counts, not its value: 10 is accepted, 10.0 is not.
                if (!index->is_number_integer())
                    Fail("a special entry's index is not a whole number");
                special.index = index->get<int>();
            }
            if (auto path = entry.find("path"); path != entry.end()) {
                if (!path->is_string())
                    Fail("a special entry's path is not a text");
                special.path = path->get<std::string>();
            }
            ReadPosition(entry, "bottom_center_pos", special.bottom_center_pos);
            layout.special_poker_config.push_back(std::move(special));
        }
    }
    return layout;
}

const PokerFrontThemeConfigPath* PokerFrontThemeConfigJson::FindSpecial(int index) const
{
    // The first match wins, so the order of the list matters. The pointer leads into the vector
    // and holds only while the list is unchanged.
    for (const auto& special : special_poker_config)
        if (special.index == index)
            return &special;
    return nullptr;
}

std::string PokerFrontThemeConfigJson::GetPath(int index) const
{
    // With the header's sample entry, card 10 gives "spade_11" while card 11 has no entry and
    // gives "spade".
    if (const auto* special = FindSpecial(index))
        return special->path;
    return SuitFrame(index);
}

engine::Vec2 PokerFrontThemeConfigJson::GetBottomCenterPos(int index) const
{
    if (const auto* special = FindSpecial(index))
        return special->bottom_center_pos;
    return bottom_center_pos;
}

// Corner positions are shared by the whole set; the index is taken but not used.
engine::Vec2 PokerFrontThemeConfigJson::GetLeftTopPos(int /*index*/) const { return left_top_pos; }

engine::Vec2 PokerFrontThemeConfigJson::GetRightTopPos(int /*index*/) const { return right_top_pos; }
