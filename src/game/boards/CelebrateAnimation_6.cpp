/*
 * Gathers the cards, then sends them along one shared spiral whose last point is the stock; only
 * their delays string them out. Gather() starts the spiral through its callback, and the tween
 * created last calls Finish().
 */
#include "game/boards/CelebrateAnimation_6.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenOps.h"
#include "game/boards/Poker.h"

#include <cmath>
#include <numbers>

void CelebrateAnimation_6::Play(std::function<void()> callback)
{
    BaseCelebrateAnimation::Play(std::move(callback));
    if (!HasAllCards())
        return Finish();
    Celebrate_Stage_One();
}

void CelebrateAnimation_6::Celebrate_Stage_One()
{
    Gather([self = Self<CelebrateAnimation_6>()] { self->Celebrate_Stage_Two(); });
}

void CelebrateAnimation_6::Celebrate_Stage_Two()
{
    std::vector<engine::Vec2> spiral;
    float radius = RS();
    for (int step = 0; step <= 18; ++step) {
        float a = step * 40.0f * std::numbers::pi_v<float> / 180;
        spiral.push_back(ScreenPoint(W() / 2 + radius * std::sin(a), H() / 2 + radius * std::cos(a)));
        // The radius grows 7% per 40-degree step, about 1.84 times per turn of nine steps; steps 0
        // to 18 cover 720 degrees.
        radius *= 1.07f;
    }
    spiral.push_back(StockWorldPosition());
    engine::Tween last;
    for (int p = static_cast<int>(_cardList.size()) - 1; p >= 0; --p)
        for (int k = static_cast<int>(_cardList[p].size()) - 1; k >= 0; --k)
            // This path keeps the default ease: the cards slow down as they reach the stock.
            last = engine::DOPath(CardObject(p, k), spiral, 4.0f, engine::PathType::CatmullRom, 10)
                       .SetDelay((3 - p) * 1.2f + (12 - k) * 0.1f);
    // Pile 0's card 0 sets off last, at 3 * 1.2 + 12 * 0.1 = 4.8 s, and lands 4 s later, after all
    // the others.
    last.OnComplete([self = Self<CelebrateAnimation_6>()] { self->Finish(); });
}
