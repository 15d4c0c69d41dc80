/*
 * Builds one bouncing path from the first card's position and reuses it for every pile, shifted
 * sideways by the pile spacing. Left-handed play reverses _cardList in place and negates the
 * distance, so everything after that sees the piles in their new order. The single stage ends in
 * Finish().
 */
#include "game/boards/CelebrateAnimation_4.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenOps.h"
#include "game/boards/Poker.h"
#include "game/datas/GameData.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwoTurns = 12.566371f;
constexpr float kTenthOfATurn = 0.62831855f;
} // namespace

void CelebrateAnimation_4::Play(std::function<void()> callback)
{
    BaseCelebrateAnimation::Play(std::move(callback));
    if (!HasAllCards())
        return Finish();
    Celebrate_Stage_One();
}

void CelebrateAnimation_4::Celebrate_Stage_One()
{
    engine::Vec2 bottom = ScreenPoint(0, 0);
    float distance = 3 * (Centre().x - bottom.x);
    bool rightHanded = GameData::Get()._SettingData.isRightHand;
    if (!rightHanded) {
        std::reverse(_cardList.begin(), _cardList.end());
        distance = -distance;
    }
    engine::Vec2 first = CardObject(0, 0)->Position();
    std::vector<engine::Vec2> path;
    float height = first.y - bottom.y;
    // Twenty points, a tenth of a turn apart, over two turns.
    for (int i = 0; i < 20; ++i) {
        float a = i * kTenthOfATurn;
        // Height follows |cos|: step 0 is the card's own position, and step 5, half a turn on, is
        // the next peak at 0.95^5, about 77% of the first height.
        path.push_back({first.x + distance * a / kTwoTurns, bottom.y + height * std::fabs(std::cos(a))});
        height *= 0.95f;
    }
    // The floor is touched between samples, at steps 2.5, 7.5 and 12.5, so those points are added
    // separately; the sort then puts them in order of travel, without which the path would jump
    // back.
    for (int i = 0; i < 3; ++i)
        path.push_back({first.x + distance * (i * 3.1415927f + 1.5707964f) / kTwoTurns, bottom.y});
    std::sort(path.begin(), path.end(),
              [rightHanded](engine::Vec2 a, engine::Vec2 b) { return rightHanded ? a.x < b.x : a.x > b.x; });

    float pileSpacing = CardObject(1, 0)->Position().x - CardObject(0, 0)->Position().x;
    engine::Tween last;
    for (size_t p = 0; p < _cardList.size(); ++p) {
        // The path is shifted in place, so offsets add up: pile 2 flies two spacings from pile 0's
        // path.
        if (p > 0)
            for (engine::Vec2& point : path)
                point.x += pileSpacing;
        // Higher cards leave first: in pile 0 card 12 starts at 0.05 s and card 0 at 0.65 s.
        for (size_t k = 0; k < _cardList[p].size(); ++k)
            last = PathMove(CardObject(p, k), path, 3.0f, /*curved=*/true, 1).SetDelay(p * 1.2f + (13 - k) * 0.05f);
    }
    // The last pile's lower cards are still flying: they leave the screen on their own.
    last.OnComplete([self = Self<CelebrateAnimation_4>()] { self->Finish(); });
}
