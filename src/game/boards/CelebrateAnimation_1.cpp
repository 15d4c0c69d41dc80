/*
 * Runs three stages in a chain: gather, scatter, sweep to the stock. Each completion handler holds
 * a shared pointer to the choreography, which keeps it alive between stages. Without four full
 * piles Play goes straight to Finish.
 */
#include "game/boards/CelebrateAnimation_1.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenOps.h"
#include "game/boards/Poker.h"

void CelebrateAnimation_1::Play(std::function<void()> callback)
{
    BaseCelebrateAnimation::Play(std::move(callback));
    if (!HasAllCards())
        return Finish();
    Celebrate_Stage_One();
}

void CelebrateAnimation_1::Celebrate_Stage_One()
{
    Gather([self = Self<CelebrateAnimation_1>()] { self->Celebrate_Stage_Two(); });
}

void CelebrateAnimation_1::Celebrate_Stage_Two()
{
    std::uniform_int_distribution<int> x(0, static_cast<int>(W()) - 1);
    // The band leaves out the edges: on a screen 1280 high, y runs from 300 to 1080.
    std::uniform_real_distribution<float> y(RY(), H() - RB());
    std::uniform_int_distribution<int> degrees(0, 359);
    engine::Tween last;
    for (auto& pile : _cardList)
        for (Poker* poker : pile) {
            engine::GameObject* card = poker->gameObject();
            last = engine::DOMove(card, ScreenPoint(static_cast<float>(x(random_)), y(random_)), 0.5f);
            engine::DOLocalRotate(card, static_cast<float>(degrees(random_)), 0.5f);
        }
    // All moves start together and take 0.5 s, so any one of them can mark the end of the stage.
    last.OnComplete([self = Self<CelebrateAnimation_1>()] {
        engine::DelayedCall(0.2f, [self] { self->Celebrate_Stage_Three(); }).SetTarget(self->CardLayer());
    });
}

void CelebrateAnimation_1::Celebrate_Stage_Three()
{
    engine::Vec2 stock = StockLocalPosition();
    engine::Sequence timeline = engine::NewSequence();
    auto place = [&](Poker* poker, float at) {
        engine::GameObject* card = poker->gameObject();
        timeline.Insert(at, engine::DOLocalMove(card, stock, 0.1f).OnComplete([poker] { TurnFaceDown(poker); }));
        // Straightens the card again after the random turn of the stage before.
        timeline.Insert(at, engine::DOLocalRotate(card, 0, 0.1f));
    };
    constexpr float kStep = 0.1f;
    for (size_t k = 0; k < _cardList[0].size(); ++k)
        place(_cardList[0][k], k * kStep);
    // The middle piles leave together with the first pile's last card.
    float together = (_cardList[0].size() - 1) * kStep;
    // With 13 cards the first pile leaves from 0 to 1.2 s, and both middle piles at 1.2 s. The
    // last pile follows from 1.3 to 2.5 s, so the sweep ends at 2.6 s.
    for (int p : {1, 2})
        for (Poker* poker : _cardList[p])
            place(poker, together);
    for (size_t k = 0; k < _cardList[3].size(); ++k)
        place(_cardList[3][k], together + kStep + k * kStep);
    // The sequence as a whole reports the end, so no single card's handler has to be replaced.
    timeline.SetTarget(CardLayer()).OnComplete([self = Self<CelebrateAnimation_1>()] { self->Finish(); });
}
