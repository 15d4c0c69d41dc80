/*
 * Spreads the cards evenly round an ellipse, turns them over in one wave and back in a second,
 * then flies them to the stock. Stages one and three pass control on through the tween created
 * last. The two waves pass it through the `turned` callback of Flip(), given only to the card with
 * the longest delay.
 */
#include "game/boards/CelebrateAnimation_5.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenOps.h"
#include "game/boards/Poker.h"

namespace {

constexpr float kHalfFlip = 0.1f;

// Narrows the card to an edge, shows the other side and opens it again;
// `turned` runs at the moment of the turn, when the narrowing ends.
engine::Tween Flip(Poker* poker, float delay, bool faceUp, std::function<void()> turned = {})
{
    engine::GameObject* card = poker->gameObject();
    return engine::DOScaleX(card, 0.1f, kHalfFlip)
        .SetDelay(delay)
        .OnComplete([poker, card, faceUp, turned = std::move(turned)] {
            engine::DOScaleX(card, 1.0f, kHalfFlip);
            // isFace must be set first, because Set_Poker_Face_Texture() picks the front or the
            // back by it.
            poker->isFace = faceUp;
            if (faceUp)
                poker->Set_Poker_Face_Texture();
            else
                poker->SetBlack_Texture();
            // The card is only starting to open here, so what follows begins kHalfFlip before this
            // flip is complete.
            if (turned)
                turned();
        });
}

} // namespace

void CelebrateAnimation_5::Play(std::function<void()> callback)
{
    BaseCelebrateAnimation::Play(std::move(callback));
    if (!HasAllCards())
        return Finish();
    Celebrate_Stage_One();
}

void CelebrateAnimation_5::Celebrate_Stage_One()
{
    engine::Tween last;
    for (size_t p = 0; p < _cardList.size(); ++p)
        for (size_t k = 0; k < _cardList[p].size(); ++k) {
            // Cards are numbered through the piles: card 0 of pile 1 is 13 and goes to 13 * 360 /
            // 52 = 90 degrees.
            int n = static_cast<int>(p * 13 + k);
            last = engine::DOMove(CardObject(p, k), EllipsePoint(n * 360.0f / 52), 0.7f);
        }
    last.OnComplete([self = Self<CelebrateAnimation_5>()] { self->Celebrate_Stage_Two(); });
}

void CelebrateAnimation_5::Celebrate_Stage_Two()
{
    auto self = Self<CelebrateAnimation_5>();
    // The last turn of the wave down starts the wave up, backwards through the piles.
    auto waveUp = [self] {
        auto& cards = self->_cardList;
        for (int p = static_cast<int>(cards.size()) - 1; p >= 0; --p)
            for (int k = static_cast<int>(cards[p].size()) - 1, j = 0; k >= 0; --k, ++j) {
                // j counts from the far end of the pile, so pile 0's card 0 has the longest delay,
                // 0.03 * 12 + 0.36 * 3 = 1.44 s, and its turn can start stage three.
                bool last = p == 0 && k == 0;
                Flip(cards[p][k], 0.03f * j + 0.36f * (3 - p), /*faceUp=*/true,
                     last ? std::function<void()>([self] { self->Celebrate_Stage_Three(); }) : nullptr);
            }
    };
    for (size_t p = 0; p < _cardList.size(); ++p)
        for (size_t k = 0; k < _cardList[p].size(); ++k) {
            bool last = p + 1 == _cardList.size() && k + 1 == _cardList[p].size();
            // Twelve steps of 0.03 s make 0.36 s, so card 12 of a pile turns together with card 0
            // of the next and the wave runs on without a gap.
            Flip(_cardList[p][k], 0.03f * k + 0.36f * p, /*faceUp=*/false,
                 last ? std::function<void()>(waveUp) : nullptr);
        }
}

void CelebrateAnimation_5::Celebrate_Stage_Three()
{
    engine::Vec2 stock = StockLocalPosition();
    engine::Tween last;
    for (size_t p = 0; p < _cardList.size(); ++p)
        for (size_t k = 0; k < _cardList[p].size(); ++k) {
            Poker* poker = _cardList[p][k];
            last = engine::DOLocalMove(poker->gameObject(), stock, 0.5f)
                       .SetDelay(p * 0.12f + k * 0.01f)
                       .OnComplete([poker] { TurnFaceDown(poker); });
        }
    Poker* lastCard = _cardList.back().back();
    // This handler turns the last card itself, so that card is face down before Finish() runs.
    last.OnComplete([self = Self<CelebrateAnimation_5>(), lastCard] {
        TurnFaceDown(lastCard);
        self->Finish();
    });
}
