/*
 * Splits the piles between the top and bottom of an ellipse, sends them round it twice and returns
 * them to the stock. The stages run in that order, each started by the last tween of the one
 * before.
 */
#include "game/boards/CelebrateAnimation_2.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenOps.h"
#include "game/boards/Poker.h"

void CelebrateAnimation_2::Play(std::function<void()> callback)
{
    BaseCelebrateAnimation::Play(std::move(callback));
    if (!HasAllCards())
        return Finish();
    Celebrate_Stage_One();
}

void CelebrateAnimation_2::Celebrate_Stage_One()
{
    engine::Vec2 above = ScreenPoint(W() / 2, H() / 2 + RY());
    engine::Vec2 below = ScreenPoint(W() / 2, H() / 2 - RY());
    engine::Tween last;
    // Piles 0 and 2 go above the centre, 1 and 3 below: the same points where their paths start in
    // the next stage, so no card jumps.
    for (size_t p = 0; p < _cardList.size(); ++p)
        for (size_t k = 0; k < _cardList[p].size(); ++k)
            last = engine::DOMove(CardObject(p, k), p % 2 == 0 ? above : below, 1.0f).SetDelay(p * 0.35f + k * 0.02f);
    last.OnComplete([self = Self<CelebrateAnimation_2>()] { self->Celebrate_Stage_Two(); });
}

void CelebrateAnimation_2::Celebrate_Stage_Two()
{
    std::vector<engine::Vec2> fromTop, fromBottom;
    // Nineteen points 20 degrees apart; the last, at 360, repeats the first, so the second lap
    // starts without a jump.
    for (int step = 0; step <= 18; ++step) {
        fromTop.push_back(EllipsePoint(step * 20.0f));
        fromBottom.push_back(EllipsePoint(180 + step * 20.0f));
    }
    engine::Tween last;
    // p / 2 is an integer division: piles 0 and 1 start together, 2 and 3 follow 1.2 s later. The
    // last card waits 1.2 + 1.2 = 2.4 s and circles for 3 s, so it ends last.
    for (size_t p = 0; p < _cardList.size(); ++p)
        for (size_t k = 0; k < _cardList[p].size(); ++k)
            last = PathMove(CardObject(p, k), p % 2 == 0 ? fromTop : fromBottom, 1.5f, /*curved=*/true, 2)
                       .SetDelay((p / 2) * 1.2f + k * 0.1f);
    last.OnComplete([self = Self<CelebrateAnimation_2>()] { self->Celebrate_Stage_Three(); });
}

void CelebrateAnimation_2::Celebrate_Stage_Three()
{
    Return([self = Self<CelebrateAnimation_2>()] { self->Finish(); });
}
