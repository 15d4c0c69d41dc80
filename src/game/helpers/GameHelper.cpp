#include "game/helpers/GameHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/datas/GameData.h"

#include <cmath>
#include <cstdio>

namespace {

std::string TwoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

} // namespace

void GameHelper::SetGameState(GameState state) { GameData::Get().gameState = state; }

std::string GameHelper::FloatToTimeString(double time)
{
    int hours = static_cast<int>(time) / 3600;
    time -= hours * 3600.0;
    int minutes = static_cast<int>(time) / 60;
    int seconds = static_cast<int>(time - minutes * 60.0);
    std::string text = hours != 0 ? TwoDigits(hours) + ":" : std::string();
    return text + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string GameHelper::FloatToTimeStringNotHour(double time)
{
    int minutes = static_cast<int>(time) / 60;
    int seconds = static_cast<int>(time - minutes * 60.0);
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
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
    return min2.x < max1.x && min1.x < max2.x && min1.y < max2.y && min2.y < max1.y;
}

float GameHelper::PokerRealArea() { return std::fabs(Poker_Width * Poker_Height); }

float GameHelper::GetScreenRate() { return 1920.0f / engine::Engine::Get().ScreenSize().y; }
