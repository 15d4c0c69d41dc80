#pragma once
// Shared tuning values of the table and small operations: the game-state
// setter, time texts, screen geometry and a random reordering.
//
//   GameHelper::SetGameState(GameState::Gaming);
//   label->SetText(GameHelper::FloatToTimeStringNotHour(data.gameTime));   // "61:40"
#include "engine/core/Math.h"
#include "game/datas/GameEnums.h"

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class GameHelper {
public:
    // Seconds one card takes to fly to its place.
    static constexpr float game_poker_move_speed = 0.2f;
    static constexpr float Poker_Width = 150;
    static constexpr float Poker_Height = 210;
    // Divides a tableau card's vertical offset when it is put back in place.
    static constexpr float Poker_Scale = 1.0f;
    // The unit of every score change.
    static constexpr int score_Base_Value = 5;
    // Horizontal step between the visible cards of the waste.
    static constexpr float Fanpai_Visible_Region_Interval = 50;
    // Vertical offset of a tableau card lying on a face-up card.
    static constexpr float Move_Region_Vertical_Offset = -73;
    // Vertical offset of a tableau card lying on a face-down card.
    static constexpr float Move_Region_Vertical_Beimian_Offset = -25;
    // Piano notes that foundation moves play in turn.
    static constexpr int Piano_Sound_Count = 10;
    // Set once the tutorial popup has opened in this run; no deal offers it again.
    static inline bool is_tip_help_part = false;

    // Sets the state of the loaded game record; does not store it.
    static void SetGameState(GameState state);

    // "hh:mm:ss", the hours left out when 0: 59 s gives "00:59", 3661 s "01:01:01".
    // Negative and non-finite times read 00:00; the longest shown is 99:59:59.
    static std::string FloatToTimeString(double time);
    // "mm:ss" with the minutes not limited to 59: 3700 s gives "61:40". The
    // same bounds.
    static std::string FloatToTimeStringNotHour(double time);

    // The world point under a screen point (pixels, y down from the top).
    static engine::Vec2 ScreenToWorldPosition(engine::Vec2 position);
    // |dx * dy| of two world points measured in screen pixels.
    static float GetTwoRectArea(engine::Vec2 position1, engine::Vec2 position2);
    // Strict overlap of the two rectangles' world boxes: touching is not overlapping.
    static bool JudgeTwoPokerXiangjiao(const engine::GameObject& _rectTransform1,
                                       const engine::GameObject& _rectTransform2);
    static bool JudgeTwoPokerXiangjiao(const engine::Rect& first, const engine::Rect& second);
    static float PokerRealArea();
    // 1920 divided by the screen height in pixels.
    static float GetScreenRate();

    // A new list with the same elements in uniformly random order; the input is not changed.
    template <typename T> static std::vector<T> RandomSortList(const std::vector<T>& ListT)
    {
        std::mt19937_64 random(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::vector<T> result;
        result.reserve(ListT.size());
        for (const T& item : ListT) {
            std::uniform_int_distribution<size_t> place(0, result.size());
            result.insert(result.begin() + static_cast<std::ptrdiff_t>(place(random)), item);
        }
        return result;
    }
};
