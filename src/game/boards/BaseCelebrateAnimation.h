#pragma once
// One choreography of the 52 foundation cards after a win. Play lifts every
// foundation card under the table's card layer, so that each moves on its
// own, then starts the first stage; each stage starts the next when the
// timeline it created last completes, and the last one runs the callback.
//
//   auto celebration = std::make_shared<CelebrateAnimation_3>();
//   celebration->Play([] { /* once, after the last stage */ });
//
// Positions are screen pixels from the bottom-left corner, as world points
// through ScreenPoint. The tweens hold the choreography alive and die with
// the cards, so a table that goes away takes its celebration with it.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace engine {
class GameObject;
}

class GameControl;
class Poker;

class BaseCelebrateAnimation : public std::enable_shared_from_this<BaseCelebrateAnimation> {
public:
    virtual ~BaseCelebrateAnimation() = default;

    virtual void Play(std::function<void()> callback);

    // Entry k of list p: the k-th card from the bottom of foundation p.
    std::vector<std::vector<Poker*>> _cardList;

protected:
    // Fractions of the 720 x 1280 reference screen.
    float W() const;
    float H() const;
    float RX() const { return 300.0f / 720 * W(); }
    float RY() const { return 300.0f / 1280 * H(); }
    float RB() const { return 200.0f / 1280 * H(); }
    float RS() const { return 100.0f / 720 * W(); }
    engine::Vec2 ScreenPoint(float x, float y) const;
    engine::Vec2 Centre() const { return ScreenPoint(W() / 2, H() / 2); }
    // The point at `degrees` clockwise from the top of the ellipse round the centre.
    engine::Vec2 EllipsePoint(float degrees) const;

    // Four full foundations; a celebration without them ends at once.
    bool HasAllCards() const;
    engine::GameObject* CardObject(int pile, int k) const;
    engine::GameObject* CardLayer() const;
    engine::Vec2 StockWorldPosition() const;
    // The stock's place in the card layer's space.
    engine::Vec2 StockLocalPosition() const;
    static void TurnFaceDown(Poker* poker);

    // Every card to the screen centre; `next` when the last has arrived.
    void Gather(std::function<void()> next);
    // Every card back to the stock, face down; `next` when the last has arrived.
    void Return(std::function<void()> next);
    // The path tween of the common rule: linear ease, `loops` runs.
    static engine::Tween PathMove(engine::GameObject* card, std::vector<engine::Vec2> points, float duration,
                                  bool curved, int loops);
    // Runs the callback, the first time only.
    void Finish();

    template <typename T> std::shared_ptr<T> Self() { return std::static_pointer_cast<T>(shared_from_this()); }

    std::function<void()> _callback;
    std::mt19937 random_{std::random_device{}()};

private:
    bool finished_ = false;
};
