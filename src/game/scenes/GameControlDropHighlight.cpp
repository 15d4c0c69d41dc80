// While a card is held, the pile it would go to if let go now glows softly.
// The glow asks the drop's own question (the overlapped stacks, nearest first,
// the first whose rule takes the card), so it shows what the drop will do.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateLoader.h"
#include "game/boards/Poker.h"
#include "game/rules/KlondikeCard.h"
#include "game/rules/KlondikeRules.h"
#include "game/rules/PileKind.h"
#include "game/scenes/GameControl.h"

namespace {
// The glow picture is a card with this margin of light around it.
constexpr float kGlowMargin = 15;
} // namespace

int GameControl::GetPokerDropTarget(Poker* poker_obj) const
{
    std::optional<CardPlace> place = PlaceOf(poker_obj);
    if (!place)
        return -1;
    for (int stack : GetPokerDragEndPoker(poker_obj))
        if (model_.CanMove(place->stack, place->position, stack))
            return stack;
    return -1;
}

void GameControl::ShowDropHighlight(Poker* poker_obj)
{
    int stack = GetPokerDropTarget(poker_obj);
    Card* target = TopObject(stack);
    if (!target) {
        HideDropHighlight();
        return;
    }
    if (!drop_highlight) {
        drop_highlight = GetEngine().Templates().Instantiate("DropHighlight", poker_parent);
        if (!drop_highlight)
            return; // a table without the picture plays on without the glow
    }
    engine::GameObject* onto = target->gameObject();
    if (drop_highlight->Parent() != onto) {
        // A child of the pile's top card, drawn over it: the card's own scale and place carry it.
        drop_highlight->SetParent(onto, /*worldPositionStays=*/false);
        drop_highlight->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        drop_highlight->SetPivot({0.5f, 0.5f});
        drop_highlight->SetLocalScale({1, 1});
        drop_highlight->SetLocalRotation(0);
        drop_highlight->SetSizeDelta(onto->SizeDelta() + engine::Vec2{2 * kGlowMargin, 2 * kGlowMargin});
        drop_highlight->SetPosition(onto->WorldRect().Center());
    }
    drop_highlight->SetAsLastSibling();
    drop_highlight->SetActive(true);
}

void GameControl::HideDropHighlight()
{
    if (!drop_highlight)
        return;
    drop_highlight->SetActive(false);
    // Back under the table's own layer, so no card carries it when it moves or is copied for a hint.
    if (poker_parent && drop_highlight->Parent() != poker_parent)
        drop_highlight->SetParent(poker_parent, /*worldPositionStays=*/false);
}
