/*
 * Sends each pile to its own point round the centre, runs it along straight lines between the four
 * points, then hands the cards to Return(). Each stage hangs the next one on the tween it created
 * last, so the loops must create a tween that ends no earlier than the others last. Play() goes
 * straight to Finish() when HasAllCards() is false.
 */
#include "game/boards/CelebrateAnimation_3.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenOps.h"
#include "game/boards/Poker.h"

#include <array>

namespace {
// Pile p starts at corner p and runs round from there.
std::vector<engine::Vec2> Loop(const std::array<engine::Vec2, 4>& corners, int start)
{
    // Loop(corners, 1) gives corners 1, 2, 3, 0, so pile 1 sets off from the point where stage one
    // left it.
    std::vector<engine::Vec2> points;
    for (int i = 0; i < 4; ++i)
        points.push_back(corners[(start + i) % 4]);
    return points;
}
} // namespace

std::array<engine::Vec2, 4> CelebrateAnimation_3::Corners() const
{
    return {ScreenPoint(W() / 2, H() / 2 + RY()), ScreenPoint(W() / 2 + RX(), H() / 2),
            ScreenPoint(W() / 2, H() / 2 - RY()), ScreenPoint(W() / 2 - RX(), H() / 2)};
}

void CelebrateAnimation_3::Play(std::function<void()> callback)
{
    BaseCelebrateAnimation::Play(std::move(callback));
    if (!HasAllCards())
        return Finish();
    Celebrate_Stage_One();
}

void CelebrateAnimation_3::Celebrate_Stage_One()
{
    std::array<engine::Vec2, 4> corners = Corners();
    engine::Tween last;
    for (size_t p = 0; p < _cardList.size(); ++p)
        for (size_t k = 0; k < _cardList[p].size(); ++k)
            last = engine::DOMove(CardObject(p, k), corners[p], 1.0f).SetDelay(k * 0.02f);
    last.OnComplete([self = Self<CelebrateAnimation_3>()] { self->Celebrate_Stage_Two(); });
}

void CelebrateAnimation_3::Celebrate_Stage_Two()
{
    std::array<engine::Vec2, 4> corners = Corners();
    engine::Tween last;
    for (int p = static_cast<int>(_cardList.size()) - 1; p >= 0; --p) {
        std::vector<engine::Vec2> path = Loop(corners, p);
        // Counting down makes pile 0's card 0 the last tween created; its delay of (12 - 0) * 0.1
        // = 1.2 s is as long as any, so stage three waits for the whole loop.
        for (int k = static_cast<int>(_cardList[p].size()) - 1; k >= 0; --k)
            last = PathMove(CardObject(p, k), path, 1.5f, /*curved=*/false, 2).SetDelay((12 - k) * 0.1f);
    }
    last.OnComplete([self = Self<CelebrateAnimation_3>()] { self->Celebrate_Stage_Three(); });
}

void CelebrateAnimation_3::Celebrate_Stage_Three()
{
    Return([self = Self<CelebrateAnimation_3>()] { self->Finish(); });
}
