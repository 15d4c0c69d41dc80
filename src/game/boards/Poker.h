#pragma once
// One card object of the table: its identity, face state, the four picture
// slots the face is composed into, and the turn-over and refusal shake.
#include "engine/core/ComponentRegistry.h"
#include "game/boards/Card.h"
#include "game/datas/GameEnums.h"

#include <functional>

namespace engine {
class Image;
class TemplateContext;
} // namespace engine

class Poker : public Card {
    ENGINE_COMPONENT(Poker)
public:
    int index = 0; // card index 0..51
    PokerSuit pokerSuit = PokerSuit::Spade;
    int pokerNumber = 1;
    bool isFace = false;
    engine::Image* number_image = nullptr;
    engine::Image* small_suit_image = nullptr;
    engine::Image* big_suit_image = nullptr;
    engine::Image* background_image = nullptr;
    bool isFliping = false;
    bool isShaking = false;

    void Load(engine::TemplateContext& context) override;
    void Awake() override;

    void SetPokerSuitAndNumber();
    void Set_Poker_Face_Texture();
    void SetFace_Texture();
    void SetBlack_Texture();
    // Turns a face-down card up with an animation; a face-up card stays.
    void FlipPoker();
    // The refusal shake.
    void ShakePoker();
    void SetThreeIndex(int parentIndex, int childIndex, int currentIndex);
    void SetThreeIndex(int parentIndex, int currentIndex);
};
