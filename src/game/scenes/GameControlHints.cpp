// Hints: the searches (pure, in the rules), the ghost cards that show them,
// the automatic hint after a pause, and the useful-move test after each draw.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenOps.h"
#include "engine/ui/Image.h"
#include "framework/Audios/AudioManager.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "game/boards/Hint_Guang.h"
#include "game/boards/LightMagicControl.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/datas/GameData.h"
#include "game/helpers/GameHelper.h"
#include "game/rules/HintTable.h"
#include "game/rules/KlondikeHints.h"
#include "game/scenes/GameControl.h"

namespace {

// A copy of one card's look: its rectangle and its four picture slots.
engine::GameObject* CopyCardLook(engine::Engine& e, engine::GameObject* source, engine::GameObject* parent)
{
    // The copy gets images only and no Poker component, so it is a picture and not a second card.
    engine::GameObject* copy = e.CreateObject(source->Name() + "_hint", parent);
    copy->SetAnchors(source->AnchorMin(), source->AnchorMax());
    copy->SetPivot(source->Pivot());
    copy->SetSizeDelta(source->SizeDelta());
    for (size_t i = 0; i < source->ChildCount(); ++i) {
        engine::GameObject* part = source->Child(i);
        auto* image = part->GetComponent<engine::Image>();
        // Cards lying on this one are its children too. They are skipped here; MakeHintGhost
        // copies them one by one.
        if (!image || part->GetComponent<Poker>())
            continue;
        engine::GameObject* piece = e.CreateObject(part->Name(), copy);
        piece->SetActive(part->ActiveSelf());
        piece->SetAnchors(part->AnchorMin(), part->AnchorMax());
        piece->SetPivot(part->Pivot());
        piece->SetSizeDelta(part->SizeDelta());
        piece->SetAnchoredPosition(part->AnchoredPosition());
        piece->SetLocalScale(part->LocalScale());
        auto* look = piece->AddComponent<engine::Image>();
        look->SetSprite(image->GetSprite());
        look->SetColor(image->GetColor());
        look->SetRaycastTarget(false); // the ghost never takes a touch
    }
    return copy;
}

} // namespace

HintTable GameControl::Snapshot() const { return model_.Snapshot(); }

bool GameControl::HasUsefulMove() const { return KlondikeHints::HasUsefulMove(Snapshot()); }

// Starts a round of hints: clears the old one, gathers a new list, then either flashes the first
// hint in place (automatic) or flies through the list (button).
void GameControl::Poker_Hint(bool isAutoHint)
{
    // While a button round shows, neither a second press nor the automatic hint restarts it. An
    // automatic hint gives way to a new request.
    if (isHintEffectShow && !isAutoHintEffectShowing)
        return;
    // Must come before the setup below, since it resets the same flag, list and index.
    Poker_Hint_Effect_Stop();
    isHintEffectShow = true;
    poker_hint_list.clear();
    current_hint_index = 0;
    // The hints of Hint_CC go in first and that of HintFanpaiQu last; the automatic hint shows
    // only the front one.
    Hint_CC();
    HintFanpaiQu();
    if (isAutoHint) {
        isAutoHintEffectShowing = true;
        Auto_Hint_effect();
    } else {
        isAutoHintEffectShowing = false;
        if (!poker_hint_list.empty())
            Corvane::Audios::AudioManager::GetSound()->Play("Audio/hint");
        Hint_Effect();
    }
}

void GameControl::Hint_CC()
{
    TableHints found = KlondikeHints::Hint_CC(Snapshot());
    poker_hint_list.insert(poker_hint_list.end(), found.hints.begin(), found.hints.end());
    // Under a popup the bar is covered: a glow there would only cost frames.
    if (found.nothingOnTable && lightMagicControl && Corvane::ScenesManager::MySceneManager::Get().SceneCount() <= 1)
        lightMagicControl->StartLightMagic();
}

void GameControl::HintFanpaiQu()
{
    GameData& game = GameData::Get();
    if (auto hint =
            KlondikeHints::HintFanpaiQu(Snapshot(), game.gameType, game.currentGameDrawCardType, model_.recyclesLeft))
        poker_hint_list.push_back(*hint);
}

// Builds the picture for one hint at the source's place and sets target to the object it points
// at. Returns null, with nothing created, when source, target or poker_parent is missing. The
// leading :: is needed because inside the class Poker_Hint names the method.
engine::GameObject* GameControl::MakeHintGhost(const ::Poker_Hint& hint, engine::GameObject*& target, bool flashing)
{
    engine::Engine& e = GetEngine();
    engine::GameObject* source = nullptr;
    int cardsOnSource = 0;
    switch (hint.hint_type) {
    case Hint_Type::Stack_5_Hint:
        source = StackAt(5) ? StackAt(5)->gameObject()->Child(0) : nullptr; // the recycle button
        // Source and target are the same, so the flight in Hint_Effect goes nowhere and its 2.3 s
        // are just the time the button's ghost flashes.
        target = source;
        break;
    case Hint_Type::Last_5__Hint:
        source = GetLast_Child_Obj(5) ? GetLast_Child_Obj(5)->gameObject() : nullptr;
        target = StackAt(4) ? StackAt(4)->gameObject() : nullptr;
        break;
    case Hint_Type::Normal_Hint:
        if (Poker* p = PokerAt(hint.poker_index)) {
            source = p->gameObject();
            cardsOnSource = GetPoker_Child_Count(p);
        }
        target = GetLast_Child_Obj(hint.poker_stack_index) ? GetLast_Child_Obj(hint.poker_stack_index)->gameObject()
                                                           : nullptr;
        break;
    }
    if (!source || !target || !poker_parent)
        return nullptr;

    engine::GameObject* ghost = nullptr;
    if (hint.hint_type == Hint_Type::Stack_5_Hint) {
        ghost = e.CreateObject("reflop_hint", poker_parent);
        ghost->SetSizeDelta(source->SizeDelta());
        if (auto* image = source->GetComponent<engine::Image>()) {
            auto* look = ghost->AddComponent<engine::Image>();
            look->SetSprite(image->GetSprite());
            look->SetRaycastTarget(false);
        }
    } else {
        // The card with the cards lying on it, each at its offset on the one below.
        ghost = CopyCardLook(e, source, poker_parent);
        engine::GameObject* below = ghost;
        // Follows child_index from the hinted card. Each copy hangs under the one before it, so
        // the copied local offsets hold: a card with two on it gives three nested looks.
        Poker* at = PokerAt(hint.poker_index);
        for (int i = 0; hint.hint_type == Hint_Type::Normal_Hint && i < cardsOnSource && at; ++i) {
            Poker* next = PokerAt(at->child_index);
            if (!next)
                break;
            engine::GameObject* copy = CopyCardLook(e, next->gameObject(), below);
            copy->SetLocalPosition(next->gameObject()->LocalPosition());
            below = copy;
            at = next;
        }
    }
    ghost->SetPosition(source->Position());
    ghost->SetLocalRotation(0);
    ghost->SetAsLastSibling();

    // As a child of the ghost the glow flies with it. Its size comes from the number of cards
    // lying on the source, so 2 for a run of three.
    if (engine::GameObject* glow = e.Templates().Instantiate("Hint_Guang", ghost)) {
        if (auto* guang = glow->GetComponent<Hint_Guang>()) {
            guang->SetImageSize(hint.hint_type == Hint_Type::Stack_5_Hint ? 0 : cardsOnSource);
            if (flashing || hint.hint_type == Hint_Type::Stack_5_Hint)
                guang->SetIsShanShuo(true);
        }
    }
    hint_obj = ghost;
    return ghost;
}

// Shows the hint at current_hint_index, then moves the index on and calls itself until the list is
// used up. For two card hints: fly 0.8 s, wait 0.1 s, destroy the ghost, then the same for the
// second.
void GameControl::Hint_Effect()
{
    if (current_hint_index >= static_cast<int>(poker_hint_list.size()))
        return;
    const ::Poker_Hint hint = poker_hint_list[current_hint_index];
    engine::GameObject* target = nullptr;
    engine::GameObject* ghost = MakeHintGhost(hint, target, false);
    // A hint that can't be drawn is passed over. The flag is cleared here if it was the last, as
    // the next call just returns.
    if (!ghost) {
        ++current_hint_index;
        if (current_hint_index >= static_cast<int>(poker_hint_list.size()))
            isHintEffectShow = false;
        Hint_Effect();
        return;
    }
    float flight = hint.hint_type == Hint_Type::Stack_5_Hint ? 2.3f : 0.8f;
    engine::Vec2 end = target->Position();
    // On a pile with cards the ghost ends one offset from the top card, where the moved card would
    // lie; on an empty pile or a foundation it ends exactly on the target. TransformPoint makes
    // the offset scale with the layout.
    if (hint.poker_stack_index >= 6 && CountInStack(hint.poker_stack_index) > 0)
        end = target->TransformPoint({0, GameHelper::Move_Region_Vertical_Offset});
    // The ghost may be destroyed before the delay ends; the code below then gets null from the
    // reference instead of a dead pointer.
    engine::Ref<engine::GameObject> ghostRef = ghost;
    engine::DOMove(ghost, end, flight).OnComplete([this, ghostRef] {
        ++current_hint_index;
        // Bound to this, so Poker_Hint_Effect_Stop can cancel the wait and with it the next ghost.
        engine::DelayedCall(0.1f, [this, ghostRef] {
            if (current_hint_index >= static_cast<int>(poker_hint_list.size()))
                isHintEffectShow = false;
            if (engine::GameObject* g = ghostRef.Get()) {
                GetEngine().Destroy(g);
                if (hint_obj == g)
                    hint_obj = nullptr;
            }
            Hint_Effect();
        }).SetTarget(this);
    });
}

void GameControl::Auto_Hint_effect()
{
    if (poker_hint_list.empty())
        return;
    engine::GameObject* target = nullptr;
    // Neither moved nor timed: it flashes until Poker_Hint_Effect_Stop takes it away.
    MakeHintGhost(poker_hint_list.front(), target, true);
}

void GameControl::Poker_Hint_Effect_Stop()
{
    Auto_Hint_Time = _AUTO_HINT_TIME;
    if (hint_obj) {
        // The tween goes before its object, or it would be left driving a destroyed ghost.
        GetEngine().Tweens().Kill(hint_obj);
        GetEngine().Destroy(hint_obj);
        hint_obj = nullptr;
    }
    GetEngine().Tweens().Kill(this); // a pending step of the button hint
    isHintEffectShow = false;
    poker_hint_list.clear();
    current_hint_index = 0;
}
