/*
 * Brings up the card table, deals games onto it and runs its frame step. BaseStart either restores
 * the saved table or makes the cards and deals; NewGame deals again when the interstitial calls
 * back. A fresh deal has a fixed order: SolutionPoker numbers the cards, ResetPokerStack and
 * ResetPokerState undo the old links, and CreateGame builds the model from the cards and starts
 * the deal effect. OnDealLanded then makes the game Ready. GameData holds the state these steps
 * share with Update, which runs the clock, the hint countdown and the sliding bottom panel.
 */
#include "game/scenes/GameControl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/template/TemplateContext.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Inputs/CorvaneEventTrigger.h"
#include "game/ads/MyAdHelper.h"
#include "game/boards/Bottom.h"
#include "game/boards/HandLayoutControl.h"
#include "game/boards/LightMagicControl.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/boards/TipInformationManage.h"
#include "game/datas/GameData.h"
#include "game/datas/StatisticsData.h"
#include "game/helpers/AnalyticsHelper.h"
#include "game/helpers/GameHelper.h"
#include "game/helpers/GameText.h"
#include "game/helpers/MonthlyActivityHelper.h"
#include "game/helpers/SolutionHelper.h"
#include "game/helpers/TablePopups.h"
#include "game/helpers/ThemeHelper.h"

#include <algorithm>

// Set in BaseStart, so it is null until a table has started, and cleared again in OnDestroy.
GameControl* GameControl::gameControl = nullptr;

void GameControl::Load(engine::TemplateContext& c)
{
    c.RefComponent("Background_Image", Background_Image);
    c.RefComponent("game_type_text", game_type_text);
    c.RefComponent("graphicRaycaster", graphicRaycaster);
    c.RefComponent("mainCanvas", mainCanvas);
    c.RefObject("poker_parent", poker_parent);
    c.RefComponent("tipInformationManager", tipInformationManager);
    c.RefObject("dibu_object", dibu_object);
    c.RefObject("reFlop_Button", reFlop_Button);
    c.RefObject("Auto_Win_Button", Auto_Win_Button);
    c.RefComponents("poker_Stack_List", poker_Stack_List);
    isVertical = c.Bool("isVertical", isVertical);
    c.RefComponent("lightMagicControl", lightMagicControl);
}

void GameControl::Awake() { SetWantsUpdate(true); }

void GameControl::OnDestroy()
{
    StopListeningToKeys();
    BaseScene::OnDestroy();
    scoreListeners_.clear();
    // Another table may have taken the pointer already, so only its present holder clears it.
    if (gameControl == this)
        gameControl = nullptr;
}

Bottom* GameControl::BottomBar() const { return dibu_object ? dibu_object->GetComponent<Bottom>() : nullptr; }

void GameControl::SetRevokeInteractable(bool interactable)
{
    if (Bottom* bottom = BottomBar())
        bottom->SetRevokeInteractable(interactable);
}

// ---- Screen start -------------------------------------------------------------

void GameControl::BaseStart()
{
    MonthlyActivityHelper::StartWithGameControl();
    gameControl = this;
    bottom_pannel = gameObject()->Find("Canvas/Dibu_background_image");
    // Cards in flight or in the hand take no touches: a quick tap on the stock reaches the stock
    // (or the recycle button) even while the card it drew a moment ago is still leaving it.
    if (poker_parent && !poker_parent->GetComponent<engine::CanvasGroup>())
        poker_parent->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    if (Background_Image)
        if (auto sprite = ThemeHelper::PlayBackgroundSprite())
            Background_Image->SetSprite(sprite);
    CreatePokerStack();
    if (Auto_Win_Button)
        if (auto* button = Auto_Win_Button->GetComponent<engine::Button>())
            button->AddListener([this] { Btn_Auto_Win_Click(); });

    GameData& data = GameData::Get();
    // Exactly 65 saved entries are taken as a table to restore; any other size, an empty list
    // included, leads to a new deal.
    if (data.poker_index_list.size() == 65) {
        if (!RestoreTable()) {
            // A damaged table: a new deal of the saved kind; everything else the player has stays.
            Create_Poker();
            ResetPokerStack();
            ResetPokerState();
            NewGame(false, data.gameType);
        }
    } else {
        Create_Poker();
        ResetPokerStack();
        ResetPokerState();
        CreateGame();
    }

    float hintDelay = data.PlayCount == 0 ? 2.0f : (data.PlayCount == 1 ? 7.0f : 15.0f);
    _AUTO_HINT_TIME = hintDelay;
    Auto_Hint_Time = hintDelay;
    // Needs the card objects to exist, so it comes after both ways of setting up the table.
    Add_Poker_Listener();
    ListenToKeys();
    if (tipInformationManager) {
        tipInformationManager->Follow(*this);
        tipInformationManager->gameObject()->SetActive(data._SettingData.isTipInformation);
        tipInformationManager->UpdateAllUI();
    }
    if (auto* layout = gameObject()->GetComponentInChildren<HandLayoutControl>(true))
        layout->SetLeftRight();
    Set_ReFlop_Texture();
    SetGameModelText();
    bottom_pannel_visable = true;
    bottom_pannel_running = true;
    SetUpdateInterval(0); // the slide needs every frame
    // Off while no step is recorded, and also while the finish button shows.
    SetRevokeInteractable(!data.recordStep.empty() && !(Auto_Win_Button && Auto_Win_Button->ActiveSelf()));
    UpdateMagicNumberUI();
    if (lightMagicControl)
        lightMagicControl->StopLightMagic();
}

void GameControl::CreatePokerStack()
{
    for (size_t i = 0; i < poker_Stack_List.size(); ++i)
        if (poker_Stack_List[i])
            poker_Stack_List[i]->SetIndex(static_cast<int>(i));
    SetReFlop_Button_Position();
}

// Centres the button on stack 5, the stock, so that it can be reached once the cards above it are
// gone. Each call adds a click listener, so a second call would make one click act twice.
void GameControl::SetReFlop_Button_Position()
{
    if (!reFlop_Button || !StackAt(5))
        return;
    reFlop_Button->SetParent(StackAt(5)->gameObject(), false);
    reFlop_Button->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    reFlop_Button->SetAnchoredPosition({0, 0});
    reFlop_Button->SetAsFirstSibling(); // under the stock's cards
    if (auto* button = reFlop_Button->GetComponent<engine::Button>())
        button->AddListener([this] { Btn_ReFlop_Click(); });
}

void GameControl::Create_Poker()
{
    MakeCardObjects();
    for (Poker* poker : poker_List) {
        poker->isFace = false;
        poker->Set_Poker_Face_Texture();
    }
    SolutionPoker(SolutionHelper::LevelSolutionWithTutorial());
}

// Starts at the list's present size, so a full list of 52 is left alone and a part-filled one is
// completed.
void GameControl::MakeCardObjects()
{
    if (poker_List.size() == 52)
        return;
    for (int slot = static_cast<int>(poker_List.size()); slot < 52; ++slot) {
        engine::GameObject* object = GetEngine().Templates().Instantiate("Poker", poker_parent);
        if (!object) {
            // Without the card template nothing can be played; make a bare card so the table stays consistent.
            object = GetEngine().CreateObject("Poker", poker_parent);
            object->SetSizeDelta({150, 210});
            object->AddComponent<engine::Image>();
        }
        object->SetName("Poker_" + std::to_string(slot));
        Poker* poker = object->GetComponent<Poker>();
        if (!poker)
            poker = object->AddComponent<Poker>();
        poker->index = slot;
        // Both numbers begin as the slot. SolutionPoker later changes index, the card's number,
        // while index_at_list stays the place in poker_List.
        poker->index_at_list = slot;
        poker_List.push_back(poker);
    }
}

// Gives the card object in slot i the number poker_array[i]. A slot beyond the array's end takes
// its own number, so with an empty array slot 7 gets card 7. Suit and number are set again because
// they follow from index.
void GameControl::SolutionPoker(const std::vector<int>& poker_array)
{
    for (size_t i = 0; i < poker_List.size(); ++i) {
        poker_List[i]->index = i < poker_array.size() ? poker_array[i] : static_cast<int>(i);
        poker_List[i]->index_at_list = static_cast<int>(i);
        poker_List[i]->SetPokerSuitAndNumber();
    }
}

void GameControl::ResetPokerStack()
{
    for (auto* stack : poker_Stack_List)
        if (stack)
            stack->child_index = kNone;
}

// Together with ResetPokerStack this cuts the links between stacks and cards and among the cards
// themselves. It leaves index alone, which is what lets a replay deal the same cards.
void GameControl::ResetPokerState()
{
    for (auto* poker : poker_List) {
        poker->parent_index = kNone;
        poker->child_index = kNone;
        poker->current_Stack_index_i = 0;
        LiftToPokerParent(poker->gameObject());
        poker->isFace = false;
        poker->SetBlack_Texture();
    }
}

// A card that already has a trigger is passed over, so calling this again does not make one drag
// or click report twice.
void GameControl::Add_Poker_Listener()
{
    for (auto* poker : poker_List) {
        engine::GameObject* object = poker->gameObject();
        if (object->GetComponent<Corvane::Inputs::CorvaneEventTrigger>())
            continue;
        auto* trigger = object->AddComponent<Corvane::Inputs::CorvaneEventTrigger>();
        trigger->onStartDrag.AddListener([this](engine::PointerEventData& e) { OnPointerBeginDragDelegate(e); });
        trigger->onDrag.AddListener([this](engine::PointerEventData& e) { OnPointerDragDelegate(e); });
        trigger->onEndDrag.AddListener([this](engine::PointerEventData& e) { OnPointerEndDelegate(e); });
        trigger->onPointerClick.AddListener([this](engine::PointerEventData& e) { Btn_Poker_Click(e); });
    }
}

// ---- New game -------------------------------------------------------------------

void GameControl::StopAllTableAnimations()
{
    // Motion ends before the cards are reset; a flight left running could still move a card of the
    // new deal.
    GetEngine().Tweens().KillAll();
    // The flights that were killed would have lowered these when they landed.
    move_Count = 0;
    auto_count = 0;
    queuedStockTaps = 0;
    HideDropHighlight();
    isDragingPoker = false;
    drag_object = nullptr;
    for (auto* poker : poker_List) {
        // A flip or shake that is cut short cannot put back its own flag or scale, so that is done
        // here.
        poker->isFliping = false;
        poker->isShaking = false;
        poker->gameObject()->SetLocalScale({1, 1});
    }
    // Also drops a deal effect still in its half-second wait from CreateGame.
    StopAllRoutines();
}

void GameControl::UpdateLayouts()
{
    for (auto* layout : gameObject()->GetComponentsInChildren<LayoutUpdater>(true))
        layout->UpdateLayout();
}

// Starts a game when the interstitial calls back. With _isReplay the cards keep their numbers;
// otherwise the game type picks the deal, and parameters carries a given deal for challenge and
// monthly games.
void GameControl::NewGame(bool _isReplay, GameType _gameType, std::optional<std::vector<int>> parameters)
{
    CancelKeyboardPickUp(); // the held slot would name another card of the new deal
    MyAdHelper::RecoverBanner();
    UpdateLayouts();
    // The ad may outlive this table: a turn of the window rebuilds it while the ad shows.
    MyAdHelper::ShowInterstitialAd(
        [this, self = engine::Ref<GameControl>(this), _isReplay, _gameType, parameters = std::move(parameters)] {
            if (!self) {
                engine::LogWarning("new game dropped: its table went while the interstitial showed");
                return;
            }
            GameData& data = GameData::Get();
            bottom_pannel_visable = true;
            bottom_pannel_running = true;
            SetUpdateInterval(0); // the slide needs every frame
            if (data.gameState != GameState::Send) {
                ++data.PlayCount;
                AnalyticsHelper::LogEvent("play_solitaire", data.PlayCount);
            }
            StopAllTableAnimations();
            // The accounts need the type and step count of the game being left, so they are closed
            // before the new game's values are written.
            CloseAccountsOfGameLeft();
            data.PlayLevel();
            SetRevokeInteractable(false);
            data.gameType = _gameType;
            // The stake of a Vegas game. Leaving one Vegas game without a move for another gives
            // 52 back and takes 52, so the running score is unchanged.
            if (_gameType == GameType::Vegas_Game)
                data.Vegas_Cumulative_Score -= 52;
            // DealModel reads this copy rather than the setting, so the model uses the draw type
            // chosen when the game began.
            data.currentGameDrawCardType = data._SettingData._DrawCardType;
            piano_sound_time = Piano_Sound_Interrupt_Time;
            piano_sound_current_number = 0;
            UpdateUI();
            if (!_isReplay) {
                switch (_gameType) {
                case GameType::Winning_Game:
                    SolutionPoker(SolutionHelper::LevelSolutionWithTutorial());
                    break;
                case GameType::Challenge_Game:
                case GameType::Monthly_Game:
                    // A challenge or monthly game without a given deal, as when BaseStart replaces
                    // a damaged table, takes a solution deal instead.
                    SolutionPoker(parameters ? *parameters : SolutionHelper::LevelSolutionWithTutorial());
                    break;
                case GameType::Random_Game:
                case GameType::Vegas_Game:
                    SolutionPoker(SolutionHelper::LevelRandomSolution());
                    break;
                }
            }
            ResetPokerStack();
            ResetPokerState();
            CreateGame();
            if (auto* layout = gameObject()->GetComponentInChildren<HandLayoutControl>(true))
                layout->SetLeftRight();
            if (lightMagicControl)
                lightMagicControl->StopLightMagic();
        });
}

// Settles the game being left. One without a step does not reach the statistics; one with steps is
// entered there unless IsRecordStatsData is already set.
void GameControl::CloseAccountsOfGameLeft()
{
    GameData& data = GameData::Get();
    if (data.gameStepNumber <= 0) {
        if (data.gameType == GameType::Vegas_Game)
            data.Vegas_Cumulative_Score += 52; // the stake of a game without a move comes back
        return;
    }
    if (!data.IsRecordStatsData) {
        StatisticsData& stats = StatisticsData::Get();
        stats.EnterLeftGame(data);
        stats.Save();
    }
}

// Ends what CreateGame began: play opens, and the screen shape held for the deal is let go. In
// Ready the hint countdown runs, but the game clock waits for Gaming.
void GameControl::OnDealLanded()
{
    GameData& data = GameData::Get();
    data.gameState = GameState::Ready;
    // The screen may follow the window now (or the other screen replaces it).
    if (mainCanvas)
        mainCanvas->ReleaseShape();
    if (!GameHelper::is_tip_help_part && data.is_tip_help_count > 0) {
        AnalyticsHelper::LogEvent("start_tutorial");
        TablePopups::Open("{0}/Help_Part_Pop");
    }
}

void GameControl::UpdateUI()
{
    Poker_Hint_Effect_Stop();
    isDragingPoker = false;
    if (Auto_Win_Button)
        Auto_Win_Button->SetActive(false);
    if (tipInformationManager)
        tipInformationManager->UpdateAllUI();
    piano_sound_time = Piano_Sound_Interrupt_Time;
    piano_sound_current_number = 0;
    // Reads the game type from GameData, which is why NewGame sets the type before it calls
    // UpdateUI.
    SetGameModelText();
}

void GameControl::CreateGame()
{
    GameData& data = GameData::Get();
    // The wait stays at 15 seconds unless IsNewPlayer is set; then a PlayCount of 0 gives 2
    // seconds and 1 gives 7.
    float delay = 15;
    if (data.IsNewPlayer)
        delay = data.PlayCount == 0 ? 2.0f : (data.PlayCount == 1 ? 7.0f : 15.0f);
    _AUTO_HINT_TIME = delay;
    Auto_Hint_Time = delay;
    // The screen does not turn while cards are dealt: a window that changes
    // shape meanwhile shows this layout scaled to fit until the deal is down.
    if (mainCanvas)
        mainCanvas->HoldShape(GetEngine().ScreenSize());
    Set_Poker_Init_State();
    DealModel();
    // The table is passed as a parameter, not captured: a coroutine copies its parameters into its
    // own frame, while captures would die with the lambda object before the wait is over.
    StartRoutine([](GameControl* self) -> engine::Routine {
        co_await engine::WaitForSeconds(0.5);
        self->DealEffect();
    }(this));
}

// Copies the cards' numbers into the rules model in slot order, so poker_List must already carry
// the new deal. The recycle count, score and time penalties are taken from GameData, so the model
// starts out in step with it.
void GameControl::DealModel()
{
    GameData& data = GameData::Get();
    std::vector<int> deal;
    for (const Poker* poker : poker_List)
        deal.push_back(poker->index);
    model_ = KlondikeGame::Deal(deal, data.gameType, data.currentGameDrawCardType);
    model_.recyclesLeft = data.ThreePokerClickFlopCount;
    model_.score = data.score;
    model_.timePenalties = data.timeReduceScoreCount;
}

// ---- Frame step -----------------------------------------------------------------

void GameControl::Update()
{
    // Runs first because it clears bottom_pannel_running when the slide ends, and the choice of
    // update interval below depends on that.
    UpdateBottomUI();
    // The room the piles have changes with the screen and the finish button.
    bool finishShown = Auto_Win_Button && Auto_Win_Button->ActiveSelf();
    engine::Vec2 laidOut = mainCanvas ? mainCanvas->gameObject()->SizeDelta() : GetEngine().ScreenSize();
    if (laidOut != spacedForScreen_ || finishShown != spacedWithFinish_)
        RespaceAllPiles();
    // Between moves the clock shows whole seconds and the countdowns are coarse: a few steps a second do.
    if (!bottom_pannel_running && queuedStockTaps == 0)
        SetUpdateInterval(0.25f);
    ApplyQueuedStockTaps();
    GameData& data = GameData::Get();
    // No time passes in a paused frame or the first one after it, so time spent away is not
    // charged to the clock or the hint countdown.
    float delta = isApplicationPaused || isFirstFrameBack ? 0.0f : GetEngine().Time().deltaTime;
    isFirstFrameBack = false;
    bool playing = data.gameState == GameState::Gaming || data.gameState == GameState::Ready;
    if (data.gameState == GameState::Gaming || data.gameState == GameState::AutomaticCollectPoker) {
        data.gameTime += delta;
        if (tipInformationManager)
            tipInformationManager->UpdateGameTimeUI();
        ChargeClock();
    }
    // The countdown stands still while a card is dragged or a hint shows, and starts over from
    // _AUTO_HINT_TIME after each automatic hint.
    if (data._SettingData.isAutoHint && !isHintEffectShow && playing && !isDragingPoker) {
        Auto_Hint_Time -= delta;
        if (Auto_Hint_Time <= 0) {
            Poker_Hint(true);
            Auto_Hint_Time = _AUTO_HINT_TIME;
        }
    }
    if (playing && GetEngine().Input().PointerWentDownThisFrame())
        Poker_Hint_Effect_Stop();
    if (data.gameState == GameState::Gaming) {
        piano_sound_time -= delta;
        if (piano_sound_time <= 0) {
            piano_sound_time = Piano_Sound_Interrupt_Time;
            piano_sound_current_number = 0;
        }
    }
}

// Moves the panel toward 0 or -800 by a share of the distance left. A frame of 0.02 seconds gives
// a share of 0.1, so a slide from 0 to -800 starts with 80 units; from 0.2 seconds up the share is
// 1 and the panel lands without overshooting.
void GameControl::UpdateBottomUI()
{
    if (!bottom_pannel_running || !bottom_pannel)
        return;
    float target = bottom_pannel_visable ? 0.0f : -800.0f;
    engine::Vec2 position = bottom_pannel->AnchoredPosition();
    // Unscaled time, because OnPause sets the time scale to 0 and the panel still has to slide
    // out.
    float t = std::clamp(5 * GetEngine().Time().unscaledDeltaTime, 0.0f, 1.0f);
    position.y += (target - position.y) * t;
    // Shares below 1 only come nearer to the target, so the last unit is closed here and the slide
    // ends.
    if (std::abs(position.y - target) < 1) {
        position.y = target;
        bottom_pannel_running = false;
    }
    bottom_pannel->SetAnchoredPosition(position);
}

// Pausing sends the panel down and stops scaled time; resuming undoes both. The slide itself
// happens in later frames, through Update.
void GameControl::OnPause(bool pause)
{
    bottom_pannel_visable = !pause;
    bottom_pannel_running = true;
    SetUpdateInterval(0); // the slide needs every frame
    GetEngine().SetTimeScale(pause ? 0.0f : 1.0f);
}

// Without a label there is nothing to do. The monthly game takes its name from a different text
// file than the other types.
void GameControl::SetGameModelText()
{
    if (!game_type_text)
        return;
    switch (GameData::Get().gameType) {
    case GameType::Random_Game:
        game_type_text->SetText(GameText::Get("Localization.json", "RandomGame"));
        break;
    case GameType::Winning_Game:
        game_type_text->SetText(GameText::Get("Localization.json", "WinningGame"));
        break;
    case GameType::Vegas_Game:
        game_type_text->SetText(GameText::Get("Localization.json", "VegasGame"));
        break;
    case GameType::Challenge_Game:
        game_type_text->SetText(GameText::Get("Localization.json", "DailyChallenge"));
        break;
    case GameType::Monthly_Game:
        game_type_text->SetText(GameText::Get("monthly_activity_regions.json", "string_event"));
        break;
    }
}
