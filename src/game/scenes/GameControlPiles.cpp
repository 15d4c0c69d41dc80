// The spacing of the tableau piles: a pile closes up rather than reach under
// the bottom bar or the finish button, where its cards could not be touched.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/boards/PileSpacing.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/rules/PileKind.h"
#include "game/scenes/GameControl.h"

#include <algorithm>
#include <limits>

namespace {

// Left between a pile's last card and what it ends above, in card units.
constexpr float kClearance = 8;

} // namespace

float GameControl::PileRoom(int pile) const
{
    engine::GameObject* place = StackAt(pile)->gameObject();
    engine::Rect column = place->WorldRect();
    float unit = place->LossyScale().y; // window pixels per card unit
    if (unit <= 0)
        return 0;
    // World y grows upwards: the pile must end above the highest of these.
    float floor = -std::numeric_limits<float>::infinity();
    if (dibu_object) {
        // Where the bar rests, not where its slide has it now.
        engine::GameObject* bar = dibu_object;
        float parentScale = bar->Parent() ? bar->Parent()->LossyScale().y : 1;
        floor = bar->WorldRect().Max().y - bar->AnchoredPosition().y * parentScale;
    }
    if (Auto_Win_Button && Auto_Win_Button->ActiveInHierarchy()) {
        engine::Rect button = Auto_Win_Button->WorldRect();
        if (button.x < column.Max().x && column.x < button.Max().x)
            floor = std::max(floor, button.Max().y);
    }
    return (column.Max().y - floor) / unit - column.height / unit - kClearance;
}

void GameControl::AutoShenSuoPoker(int current_index)
{
    if (!KlondikeStacks::IsTableau(current_index))
        return;
    Poker_Stack* stack = StackAt(current_index);
    int n = stack ? GetPoker_Child_Count(stack) : 0;
    if (n == 0)
        return;
    std::vector<Poker*> cards;
    int onFaceDown = 0, onFaceUp = 0;
    for (int i = 0; i < n; ++i) {
        cards.push_back(GetPoker_Child_Obj(stack, i));
        if (i + 1 < n)
            ++(cards.back()->isFace ? onFaceUp : onFaceDown);
    }
    PileSteps steps = PileSpacing::Fit(onFaceDown, onFaceUp, PileRoom(current_index));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* card = cards[i]->gameObject();
        if (card->Parent() == poker_parent)
            continue; // in flight; it is placed when it lands
        float step = i == 0 ? 0 : (cards[i - 1]->isFace ? steps.faceUp : steps.faceDown);
        card->SetLocalPosition({0, -step});
    }
}

void GameControl::RespaceAllPiles()
{
    // The room is measured on the laid-out screen.
    engine::LayoutRebuilder::RebuildAll(GetEngine());
    spacedForScreen_ = mainCanvas ? mainCanvas->gameObject()->SizeDelta() : GetEngine().ScreenSize();
    spacedWithFinish_ = Auto_Win_Button && Auto_Win_Button->ActiveSelf();
    for (int pile = 6; pile <= 12; ++pile)
        AutoShenSuoPoker(pile);
}
