// The stock and the waste: one- and three-card draws, the waste's fan, the
// recycle with its Vegas limits, and the recycle button's image.
#include "engine/core/GameObject.h"
#include "engine/tween/TweenOps.h"
#include "engine/ui/Image.h"
#include "framework/Audios/AudioManager.h"
#include "framework/CorvaneSprites/SpriteHelper.h"
#include "game/boards/LightMagicControl.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/boards/TipInformationManage.h"
#include "game/datas/GameData.h"
#include "game/helpers/GameHelper.h"
#include "game/rules/KlondikeRules.h"
#include "game/rules/KlondikeScoring.h"
#include "game/scenes/GameControl.h"

#include <algorithm>

namespace {
// Fan place 0 sits left of the place below it, 1 on it, 2 right of it.
float FanX(int place) { return (place - 1) * GameHelper::Fanpai_Visible_Region_Interval; }
} // namespace

void GameControl::Click_FanPai_Device(Poker* poker)
{
    if (GameData::Get().currentGameDrawCardType == Draw_Card_Type::Three_Card)
        SendThreePoker(poker);
    else
        SendOnePoker(poker);
    Set_ReFlop_Texture();
    DelayDevice();
}

void GameControl::SendOnePoker(Poker* poker) { SendThreePoker(poker); }

// Both draw modes: the rules say how many cards leave and where each lands in the fan.
void GameControl::SendThreePoker(Poker* poker)
{
    std::vector<int> places = KlondikeRules::DrawFanPlaces(model_.drawType, CountInStack(5), CountInStack(4));
    if (places.empty())
        return;
    Four_Region_Postion(static_cast<int>(places.size()));
    Poker* next = poker;
    for (int place : places) {
        Move_5_To_4_Region(next, place);
        next = dynamic_cast<Poker*>(GetLast_Child_Obj(5));
    }
    RecordCurrentStep(poker, 5, true, false, static_cast<int>(places.size()));
}

void GameControl::Four_Region_Postion(int move_count)
{
    // The waste's cards move to where they rest once the drawn cards are on them.
    int n = CountInStack(4);
    for (int i = 0; i < n; ++i) {
        Poker* card = GetPoker_Child_Obj(StackAt(4), i);
        engine::DOLocalMove(card->gameObject(), {FanX(KlondikeRules::WasteFanPlace(i, n + move_count)), 0},
                            DrawFlightTime());
    }
}

void GameControl::Move_5_To_4_Region(Poker* poker, int index)
{
    if (!poker)
        return;
    ++move_Count;
    engine::GameObject* card = poker->gameObject();
    LiftToPokerParent(card);
    card->SetAsLastSibling();
    Card* new_parent_obj = GetLast_Child_Obj(4);
    SetPokerIndex(poker, 4);
    engine::GameObject* waste = StackAt(4)->gameObject();
    engine::Vec2 local = poker_parent->InverseTransformPoint(waste->Position());
    local.x += FanX(index);
    Move_5_To_4_Region_One_Or_Three_Poker(poker, new_parent_obj, local,
                                          GameData::Get().currentGameDrawCardType == Draw_Card_Type::Three_Card);
}

void GameControl::Move_5_To_4_Region_One_Or_Three_Poker(Poker* poker, Card* new_parent_obj,
                                                        engine::Vec2 chazhi_position, bool /*isThreePoker*/)
{
    poker->isFace = true;
    poker->SetFace_Texture();
    engine::GameObject* card = poker->gameObject();
    engine::GameObject* parent = new_parent_obj->gameObject();
    engine::DOLocalMove(card, chazhi_position, DrawFlightTime()).OnComplete([this, card, parent] {
        AttachUnder(card, parent, parent->InverseTransformPoint(card->Position()));
        --move_Count;
    });
}

void GameControl::ChangeDrawType(Draw_Card_Type drawType)
{
    GameData::Get().currentGameDrawCardType = drawType;
    model_.drawType = drawType;
    Set4_Region_Postion(true);
}

void GameControl::Set4_Region_Postion(bool isHasDonghua)
{
    Set4_Region_Postion_One_Or_Three_Poker(CountInStack(4), isHasDonghua, true);
}

void GameControl::Set4_Region_Postion_One_Or_Three_Poker(int temp_count, bool isHasDonghua, bool /*isThreePoker*/)
{
    for (int i = 0; i < temp_count; ++i) {
        Poker* poker = GetPoker_Child_Obj(StackAt(4), i);
        if (!poker)
            break;
        float x = FanX(KlondikeRules::WasteFanPlace(i, temp_count));
        engine::GameObject* card = poker->gameObject();
        if (card->Parent() == poker_parent)
            continue; // still flying in; it lands at its place
        if (isHasDonghua) {
            ++move_Count;
            engine::DOLocalMove(card, {x, 0}, 0.2f).OnComplete([this] { --move_Count; });
        } else {
            card->SetLocalPosition({x, 0});
        }
    }
}

engine::Vec2 GameControl::WasteTopRestingPosition() const
{
    // Each waste card lies at its fan offset from the card under it, so the top's place is their sum.
    int n = CountInStack(4);
    float x = 0;
    for (int i = 0; i < n; ++i)
        x += FanX(KlondikeRules::WasteFanPlace(i, n));
    return StackAt(4)->gameObject()->TransformPoint({x, 0});
}

bool GameControl::Four_Region_Fliping() const
{
    for (int i = 0, n = CountInStack(4); i < n; ++i)
        if (Poker* p = GetPoker_Child_Obj(StackAt(4), i); p && p->isFliping)
            return true;
    return false;
}

void GameControl::Btn_ReFlop_Click()
{
    if (QueueStockTap() || !Can_Click_Poker())
        return;
    TapStock();
}

void GameControl::TapStock()
{
    if (model_.Count(KlondikeStacks::kStock) == 0 && Four_Region_Fliping())
        return;
    std::optional<GameChange> change = model_.TapStock();
    if (!change)
        return;
    if (change->recycled) {
        ReFlop();
    } else if (auto* top = dynamic_cast<Poker*>(GetLast_Child_Obj(5))) {
        Click_FanPai_Device(top);
        if (tipInformationManager)
            tipInformationManager->SetGameStep();
        GameData::Get().gameState = GameState::Gaming;
        Corvane::Audios::AudioManager::GetSound()->Play("Audio/cardon");
    }
    AddScore(change->points);
}

bool GameControl::QueueStockTap()
{
    GameState state = GameData::Get().gameState;
    if ((state != GameState::Ready && state != GameState::Gaming) || (move_Count <= 0 && queuedStockTaps == 0))
        return false;
    // A few taps ahead is a quick hand; more is a hand that will not wait, and those are let go.
    if (queuedStockTaps < kMaxQueuedStockTaps)
        ++queuedStockTaps;
    SetUpdateInterval(0); // looked at every frame until they are applied
    return true;
}

void GameControl::ApplyQueuedStockTaps()
{
    while (queuedStockTaps > 0 && move_Count <= 0) {
        GameState state = GameData::Get().gameState;
        if (state != GameState::Ready && state != GameState::Gaming) {
            queuedStockTaps = 0; // the game ended or a deal began under them
            return;
        }
        --queuedStockTaps;
        isApplyingQueuedStockTap = true;
        TapStock();
        isApplyingQueuedStockTap = false;
    }
}

float GameControl::DrawFlightTime() const
{
    // Taps that waited fly in half the time, so a hand tapping ten times a second is not left behind.
    return isApplyingQueuedStockTap ? GameHelper::game_poker_move_speed / 2 : GameHelper::game_poker_move_speed;
}

void GameControl::ReFlop()
{
    GameData& game = GameData::Get();
    Corvane::Audios::AudioManager::GetSound()->Play("Audio/cardoff");
    game.ThreePokerClickFlopCount = model_.recyclesLeft;
    RecordCurrentStep(PokerAt(0), 0, true, true, 1);
    if (tipInformationManager)
        tipInformationManager->SetGameStep();
    for (int guard = 0; CountInStack(4) > 0 && guard < 52; ++guard) {
        auto* top = dynamic_cast<Poker*>(GetLast_Child_Obj(4));
        Card* stockTop = GetLast_Child_Obj(5);
        SetPokerIndex(top, 5);
        AttachUnder(top->gameObject(), stockTop->gameObject(), {0, 0});
        top->isFace = false;
        top->SetBlack_Texture();
    }
    if (auto* top = dynamic_cast<Poker*>(GetLast_Child_Obj(5)))
        Click_FanPai_Device(top);
    if (tipInformationManager)
        tipInformationManager->SetGameStep();
    ++reflop_number;
    if (reflop_number > 1 && lightMagicControl)
        lightMagicControl->StartLightMagic();
}

void GameControl::Set_ReFlop_Texture()
{
    if (!reFlop_Button || CountInStack(5) != 0)
        return;
    bool on = model_.CanRecycle();
    if (auto* image = reFlop_Button->GetComponent<engine::Image>())
        if (auto sprite = Corvane::CorvaneSprites::SpriteHelper::GetSprite(on ? "reflop_on" : "reflop_off"))
            image->SetSprite(sprite);
}

void GameControl::DelayDevice()
{
    StartRoutine([](GameControl* self) -> engine::Routine {
        co_await engine::NextFrame();
        if (self->HasUsefulMove())
            self->reflop_number = 0;
    }(this));
}
