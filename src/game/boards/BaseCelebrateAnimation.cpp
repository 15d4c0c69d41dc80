/*
 * Holds the steps the win choreographies share: collecting the cards, turning screen positions
 * into world points, common card moves and the single end report. A subclass calls Play first,
 * which fills _cardList, then checks HasAllCards before it starts a stage, because the moves index
 * the lists without checks. Each move passes control on through the completion of the tween it
 * created last, so that tween must also be the last to end. Finish closes the chain.
 */
#include "game/boards/BaseCelebrateAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenOps.h"
#include "framework/Audios/AudioManager.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/datas/GameData.h"
#include "game/helpers/GameHelper.h"
#include "game/scenes/GameControl.h"

#include <cmath>
#include <numbers>

namespace {
constexpr int kFoundations = 4;
constexpr int kStock = 5;
constexpr int kCardsPerPile = 13;
} // namespace

void BaseCelebrateAnimation::Play(std::function<void()> callback)
{
    _callback = std::move(callback);
    // Four empty lists are set up before the table is looked for, so without a table HasAllCards
    // is false and the subclass can finish at once.
    _cardList.assign(kFoundations, {});
    GameControl* table = GameControl::Get();
    if (!table)
        return;
    for (int p = 0; p < kFoundations; ++p)
        for (int k = 0; k < kCardsPerPile; ++k)
            if (Poker* poker = table->GetPoker_Child_Obj(table->StackAt(p), k)) {
                // The winning card may still be landing; its landing would take it back under the pile.
                engine::Engine::Get().Tweens().Kill(poker->gameObject(), /*complete=*/true);
                // Keeping the world position lets the card change parent without a visible jump.
                poker->gameObject()->SetParent(table->poker_parent, /*worldPositionStays=*/true);
                _cardList[p].push_back(poker);
            }
    if (GameData::Get()._SettingData.isSound)
        if (auto* sound = Corvane::Audios::AudioManager::GetSound())
            sound->Play("Audio/WIN");
}

float BaseCelebrateAnimation::W() const { return engine::Engine::Get().ScreenSize().x; }
float BaseCelebrateAnimation::H() const { return engine::Engine::Get().ScreenSize().y; }

engine::Vec2 BaseCelebrateAnimation::ScreenPoint(float x, float y) const
{
    // The helper takes window pixels from the top.
    return GameHelper::ScreenToWorldPosition({x, H() - y});
}

engine::Vec2 BaseCelebrateAnimation::EllipsePoint(float degrees) const
{
    float a = degrees * std::numbers::pi_v<float> / 180;
    // Sine drives x and cosine y, so 0 degrees is the top and 90 the right. On a 720 pixel wide
    // screen 90 degrees gives x = 360 + 300 = 660.
    return ScreenPoint(W() / 2 + std::sin(a) * RX(), H() / 2 + std::cos(a) * RY());
}

bool BaseCelebrateAnimation::HasAllCards() const
{
    if (_cardList.size() != kFoundations)
        return false;
    for (const auto& pile : _cardList)
        if (pile.size() != kCardsPerPile)
            return false;
    return true;
}

engine::GameObject* BaseCelebrateAnimation::CardObject(int pile, int k) const
{
    return _cardList[pile][k]->gameObject();
}

engine::GameObject* BaseCelebrateAnimation::CardLayer() const
{
    GameControl* table = GameControl::Get();
    return table ? table->poker_parent : nullptr;
}

engine::Vec2 BaseCelebrateAnimation::StockWorldPosition() const
{
    GameControl* table = GameControl::Get();
    Poker_Stack* stock = table ? table->StackAt(kStock) : nullptr;
    // Falls back to the screen centre, so the cards still have a target when the table or the
    // stock is missing.
    return stock ? stock->gameObject()->Position() : Centre();
}

engine::Vec2 BaseCelebrateAnimation::StockLocalPosition() const
{
    engine::GameObject* layer = CardLayer();
    // Local moves need this conversion; a world point would be read relative to the layer and miss
    // the stock.
    return layer ? layer->InverseTransformPoint(StockWorldPosition()) : StockWorldPosition();
}

void BaseCelebrateAnimation::TurnFaceDown(Poker* poker)
{
    poker->isFace = false;
    poker->Set_Poker_Face_Texture();
}

void BaseCelebrateAnimation::Gather(std::function<void()> next)
{
    engine::Tween last;
    // Delays grow with pile and card, so the tween created last also ends last: 3 * 0.35 + 12 *
    // 0.02 = 1.29 s of delay plus 1 s of travel, 2.29 s in all.
    for (size_t p = 0; p < _cardList.size(); ++p)
        for (size_t k = 0; k < _cardList[p].size(); ++k)
            last = engine::DOMove(CardObject(p, k), Centre(), 1.0f).SetDelay(p * 0.35f + k * 0.02f);
    last.OnComplete(std::move(next));
}

void BaseCelebrateAnimation::Return(std::function<void()> next)
{
    engine::Vec2 stock = StockLocalPosition();
    engine::Tween last;
    // The piles travel together, since the delay depends on k alone. The top cards arrive last,
    // after 0.24 + 1 = 1.24 s.
    for (auto& pile : _cardList)
        for (size_t k = 0; k < pile.size(); ++k) {
            Poker* poker = pile[k];
            last = engine::DOLocalMove(poker->gameObject(), stock, 1.0f).SetDelay(k * 0.02f).OnComplete([poker] {
                TurnFaceDown(poker);
            });
        }
    // This handler is set on a tween that already has one, so it turns the last card down itself
    // and does not rely on the earlier handler still running. back() needs a card in the last
    // pile.
    last.OnComplete([poker = _cardList.back().back(), next = std::move(next)] {
        TurnFaceDown(poker);
        next();
    });
}

engine::Tween BaseCelebrateAnimation::PathMove(engine::GameObject* card, std::vector<engine::Vec2> points,
                                               float duration, bool curved, int loops)
{
    return engine::DOPath(card, std::move(points), duration,
                          curved ? engine::PathType::CatmullRom : engine::PathType::Linear, 10)
        .SetEase(engine::Ease::Linear)
        .SetLoops(loops, engine::LoopType::Restart);
}

void BaseCelebrateAnimation::Finish()
{
    if (finished_)
        return;
    // Set before the callback runs, so a nested call returns early. It is never reset: one object
    // reports the end of one Play only.
    finished_ = true;
    if (auto callback = std::move(_callback))
        callback();
}
