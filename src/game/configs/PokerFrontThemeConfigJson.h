#pragma once
// The layout of a card face set, read from the package's "config.json":
//
//   {"red_color": {"r": 198, "g": 40, "b": 40, "a": 255},
//    "black_color": {...}, "left_top_pos": {"x": -29, "y": 68},
//    "right_top_pos": {...}, "bottom_center_pos": {...},
//    "special_poker_config": [{"index": 10, "path": "spade_11",
//                              "bottom_center_pos": {"x": 0, "y": -36}}]}
//
// Colours are 0..255 per channel. Positions are in the card's own units,
// relative to its centre, y up. Members are matched by name; a missing one
// keeps the default below (the look of the shipped face set).
#include "engine/core/Math.h"
#include "game/configs/PokerFrontThemeConfigPath.h"

#include <string>
#include <string_view>
#include <vector>

class PokerFrontThemeConfigJson {
public:
    engine::Color red_color{198, 40, 40, 255};
    engine::Color black_color{33, 33, 33, 255};
    engine::Vec2 left_top_pos{-29, 68};
    engine::Vec2 right_top_pos{43, 68};
    engine::Vec2 bottom_center_pos{0, -38};
    std::vector<PokerFrontThemeConfigPath> special_poker_config;

    // Throws std::runtime_error for text that is not a JSON object or a member
    // of the wrong kind.
    static PokerFrontThemeConfigJson FromJson(std::string_view text);

    // The first special entry's frame for this card; else the suit's centre
    // frame ("spade" for anything but suits 1 to 3).
    std::string GetPath(int index) const;
    engine::Vec2 GetBottomCenterPos(int index) const;
    engine::Vec2 GetLeftTopPos(int index) const;
    engine::Vec2 GetRightTopPos(int index) const;

private:
    const PokerFrontThemeConfigPath* FindSpecial(int index) const;
};
