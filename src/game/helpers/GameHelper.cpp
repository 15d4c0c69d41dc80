/*
 * Turns times into texts, tests card rectangles for overlap and passes the state setter and screen
 * conversions on to GameData and the engine. Both time texts go through WholeSeconds, which bounds
 * the input before it is split into units.
 */
#include "game/helpers/GameHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/datas/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

std::string TwoDigits(int64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

// A damaged record may hold a negative, endless or absurd time: it reads as
// nothing, or as the longest time the texts show.
int64_t WholeSeconds(double time)
{
    constexpr double kLongest = 99.0 * 3600 + 59 * 60 + 59;
    // Written as a negation so that NaN, which fails every comparison, gives 0 as well.
    if (!(time > 0))
        return 0;
    // The cap comes before the cast, because converting an infinite or too large double to an
    // integer is undefined.
    return static_cast<int64_t>(std::min(time, kLongest));
}

} // namespace

void GameHelper::SetGameState(GameState state) { GameData::Get().gameState = state; }

std::string GameHelper::FloatToTimeString(double time)
{
    int64_t whole = WholeSeconds(time);
    int64_t hours = whole / 3600;
    int64_t minutes = whole % 3600 / 60;
    std::string text = hours != 0 ? TwoDigits(hours) + ":" : std::string();
    // 3661 s splits into 1 hour, 61 / 60 = 1 minute and 1 second: "01:01:01".
    return text + TwoDigits(minutes) + ":" + TwoDigits(whole % 60);
}

std::string GameHelper::FloatToTimeStringNotHour(double time)
{
    int64_t whole = WholeSeconds(time);
    // Two digits are only the minimum width: the longest time, 359999 s, reads "5999:59".
    return TwoDigits(whole / 60) + ":" + TwoDigits(whole % 60);
}

engine::Vec2 GameHelper::ScreenToWorldPosition(engine::Vec2 position)
{
    return engine::Engine::Get().ScreenToWorld(position);
}

float GameHelper::GetTwoRectArea(engine::Vec2 position1, engine::Vec2 position2)
{
    // World and screen pixels differ only by a flip of y, which keeps |dx * dy|.
    return std::fabs((position2.x - position1.x) * (position2.y - position1.y));
}

bool GameHelper::JudgeTwoPokerXiangjiao(const engine::GameObject& _rectTransform1,
                                        const engine::GameObject& _rectTransform2)
{
    return JudgeTwoPokerXiangjiao(_rectTransform1.WorldRect(), _rectTransform2.WorldRect());
}

bool GameHelper::JudgeTwoPokerXiangjiao(const engine::Rect& first, const engine::Rect& second)
{
    engine::Vec2 min1 = first.Min(), max1 = first.Max();
    engine::Vec2 min2 = second.Min(), max2 = second.Max();
    // Boxes overlap when each one starts before the other ends on both axes; the strict signs
    // leave out boxes that only share an edge.
    return min2.x < max1.x && min1.x < max2.x && min1.y < max2.y && min2.y < max1.y;
}

float GameHelper::PokerRealArea() { return std::fabs(Poker_Width * Poker_Height); }

float GameHelper::GetScreenRate() { return 1920.0f / engine::Engine::Get().ScreenSize().y; }
