#pragma once
// The table screen's controller: the 13 stacks and 52 card objects, the deal,
// moves by drag and tap, the stock and the waste, and the undo. One class
// over several files by concern:
//
//   GameControl.cpp         screen start, new game, frame step, mode text
//   GameControlDeal.cpp     the deal animation
//   GameControlChains.cpp   chain queries and relinking
//   GameControlMoves.cpp    touches, rules, the move and its flight, notes
//   GameControlDropHighlight.cpp  the glow on the pile a held card would go to
//   GameControlPiles.cpp    the spacing of the tableau piles
//   GameControlStock.cpp    draws, the waste's fan, the recycle
//   GameControlUndo.cpp     recording and taking back steps
//   GameControlSave.cpp     saving and restoring the links
//   GameControlHints.cpp    hints
//   GameControlFinish.cpp   the automatic and the forced finish
//   GameControlEnd.cpp      automatic-finish and win tests, the win, the back key
//   GameControlBooster.cpp  the magic booster
//   GameControlKeys.cpp     keys, the focus ring, the double-click and the right-click
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/input/Keys.h"
#include "engine/input/PointerEvents.h"
#include "framework/ScenesManager/BaseScene.h"
#include "game/datas/GameEnums.h"
#include "game/rules/KlondikeGame.h"
#include "game/rules/Poker_Hint.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Button;
class Canvas;
class GameObject;
class GraphicRaycaster;
class Image;
class Text;
} // namespace engine

class Bottom;
class FocusRing;
class HintTable;
class Card;
class LightMagicControl;
class Poker;
class Poker_Stack;
class TipInformationManage;

class GameControl : public Corvane::ScenesManager::BaseScene {
    ENGINE_COMPONENT(GameControl)
public:
    static constexpr float Piano_Sound_Interrupt_Time = 5.0f;
    static constexpr int kNone = 52;

    // The table screen that exists, or null.
    static GameControl* gameControl;
    static GameControl* Get() { return gameControl; }

    // Set in the screen template.
    engine::Image* Background_Image = nullptr;
    engine::Text* game_type_text = nullptr;
    engine::GraphicRaycaster* graphicRaycaster = nullptr;
    engine::Canvas* mainCanvas = nullptr;
    engine::GameObject* poker_parent = nullptr;
    TipInformationManage* tipInformationManager = nullptr;
    engine::GameObject* dibu_object = nullptr;
    engine::GameObject* reFlop_Button = nullptr;
    engine::GameObject* Auto_Win_Button = nullptr;
    std::vector<Poker_Stack*> poker_Stack_List;
    bool isVertical = true;
    LightMagicControl* lightMagicControl = nullptr;

    // Runtime
    std::vector<Poker*> poker_List;
    float piano_sound_time = 5;
    int piano_sound_current_number = 0;
    engine::Vec2 drag_Poker_Init_Position;
    bool isDragingPoker = false;
    engine::GameObject* drag_Poker_InitTransform = nullptr;
    Poker* drag_object = nullptr;
    int reflop_number = 0;
    int auto_count = 0;
    int move_Count = 0;
    std::vector<::Poker_Hint> poker_hint_list;
    engine::GameObject* hint_obj = nullptr;
    int current_hint_index = 0;
    bool isHintEffectShow = false;
    bool isAutoHintEffectShowing = false;
    float _AUTO_HINT_TIME = 15;
    float Auto_Hint_Time = 15;
    engine::GameObject* bottom_pannel = nullptr;
    bool bottom_pannel_visable = false;
    bool bottom_pannel_running = false;
    // The app is in the background: the game's clocks stand still.
    bool isApplicationPaused = false;
    // The first frame back spans the time away; it does not count either.
    bool isFirstFrameBack = false;
    // Stock taps waiting for the flights to land, in the order they came.
    engine::GameObject* drop_highlight = nullptr;
    int queuedStockTaps = 0;
    static constexpr int kMaxQueuedStockTaps = 3;
    bool isApplyingQueuedStockTap = false;

    // Component
    void Load(engine::TemplateContext& context) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Screen
    void BaseStart() override;
    void OnPause(bool pause) override;
    bool BaseBackPress() override;

    // Game start (GameControl.cpp)
    void NewGame(bool _isReplay, GameType _gameType, std::optional<std::vector<int>> parameters = std::nullopt);
    // Lays out again every panel below the table that depends on the banner's height.
    void UpdateLayouts();
    void UpdateUI();
    void SetGameModelText();
    void Add_Poker_Listener();
    void SolutionPoker(const std::vector<int>& poker_array);
    void Create_Poker();
    void CreatePokerStack();
    void SetReFlop_Button_Position();
    void ResetPokerStack();
    void ResetPokerState();
    void CreateGame();
    void UpdateBottomUI();
    // The undo button's usability.
    void SetRevokeInteractable(bool interactable);

    // Deal (GameControlDeal.cpp)
    void Set_Poker_Init_State();
    void DealEffect();
    void DealEffectAssist(int index, int index_i);
    void DealDownMoveEffect();

    // Chains (GameControlChains.cpp)
    Card* CardAt(int slotOrStack, bool isStack) const;
    Poker* PokerAt(int slot) const;
    Poker_Stack* StackAt(int stack) const;
    int GetPoker_Child_Count(const Card* obj) const;
    Poker* GetPoker_Child_Obj(const Card* obj, int index) const;
    Card* GetLast_Child_Obj(Card* obj) const;
    Card* GetLast_Child_Obj(int stack) const;
    Poker* GetFirst_Face_Poker_Obj(const Card* obj) const;
    int GetPoker_Child_BK_Count(const Card* obj) const;
    void SetPokerIndex(Poker* poker, int toIndex);
    void SetObject_AllChild_StackIndex(Card* obj, int index_i);
    // The card or stack a card lies on by its links.
    Card* CardUnder(const Poker* poker) const;
    int CountInStack(int stack) const;

    // Moves (GameControlMoves.cpp)
    // Where the model has a card object's card; what input on a card asks.
    std::optional<CardPlace> PlaceOf(const Poker* poker) const;
    int StackOf(const Poker* poker) const; // -1 when the model lacks it
    // The object a card lands on at `stack`: its top card's, or the empty place's.
    Card* TopObject(int stack) const;
    bool Can_Click_Poker() const;
    bool JudgeIsCanDrag(const Poker* poker) const;
    void OnPointerBeginDragDelegate(engine::PointerEventData& data);
    void OnPointerDragDelegate(engine::PointerEventData& data);
    void OnPointerEndDelegate(engine::PointerEventData& data);
    void Btn_Poker_Click(engine::PointerEventData& data);
    void PointerEndDelegate();
    std::vector<int> GetPokerDragEndPoker(Poker* poker_obj) const;
    bool JudgePokerCanMoveIndex(Poker* poker, int target_index);
    bool Auto_Find_Poker_Stack(Poker* poker);
    void Poker_Move(Poker* poker_obj, Card* destination_obj, bool isRevoke);
    // The win test after a player's move has been counted in full.
    void JudgeGameWinAfterMove();
    void SetPokerParentAndPosition(Poker* poker);
    void PlayPianoSound();

    // The glow on the pile a held card would go to (GameControlDropHighlight.cpp)
    // The stack the drop would put the card on now, or -1.
    int GetPokerDropTarget(Poker* poker_obj) const;
    void ShowDropHighlight(Poker* poker_obj);
    void HideDropHighlight();

    // Pile spacing (GameControlPiles.cpp)
    void AutoShenSuoPoker(int current_index);
    // Every pile again, after the screen's layout or size changed.
    void RespaceAllPiles();

    // Stock and waste (GameControlStock.cpp)
    void Click_FanPai_Device(Poker* poker);
    void SendOnePoker(Poker* poker);
    void SendThreePoker(Poker* poker);
    void Four_Region_Postion(int move_count);
    void Move_5_To_4_Region(Poker* poker, int index);
    void Move_5_To_4_Region_One_Or_Three_Poker(Poker* poker, Card* new_parent_obj, engine::Vec2 chazhi_position,
                                               bool isThreePoker);
    void Set4_Region_Postion(bool isHasDonghua);
    // The game under way draws by the new setting from its next draw on; the waste fans out anew.
    void ChangeDrawType(Draw_Card_Type drawType);
    void Set4_Region_Postion_One_Or_Three_Poker(int temp_count, bool isHasDonghua, bool isThreePoker);
    // Where the waste's top card rests in the fan, in world space.
    engine::Vec2 WasteTopRestingPosition() const;
    void Btn_ReFlop_Click();
    bool Four_Region_Fliping() const;
    void ReFlop();
    // A tap on the stock's place, on one of its cards or on the recycle button under them: a draw while
    // the stock has cards, else a recycle when one is allowed.
    void TapStock();
    // Keeps a stock tap that comes while cards fly, to apply when they have landed; false when the tap
    // can be applied now, or the table takes no taps at all.
    bool QueueStockTap();
    void ApplyQueuedStockTaps();
    // How long a drawn card flies to the waste (and the waste makes room).
    float DrawFlightTime() const;
    void Set_ReFlop_Texture();
    void DelayDevice();

    // Undo (GameControlUndo.cpp)
    void RecordCurrentStep(Poker* poker, int old_index, bool isFace, bool isClickReFlop, int fanPaiNumber);
    void Revoke();
    void RevorkCurrentStep();
    void SetPoker_AllChild_isFace(Poker* poker);

    // Saving and restoring (GameControlSave.cpp)
    void Save_game();
    void Poker_Save();
    // After a player's step: one save at the end of the frame, however many steps it held.
    void SaveAfterStep();
    void Poker_And_Stack_List_Save();
    void ReadData();
    void Read_Poker_Stack_List_Data();
    void Read_Poker_List_Data();
    void SetAllPokerParentAndPosition();
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // Hints and automatic moves (GameControlHints.cpp, GameControlFinish.cpp)
    void Poker_Hint(bool isAutoHint);
    void Hint_CC();
    void HintFanpaiQu();
    void Hint_Effect();
    void Auto_Hint_effect();
    void Poker_Hint_Effect_Stop();
    void Btn_Auto_Win_Click();
    void Auto_Win();
    void Auto_Move_Poker(Poker* poker, int A_index);
    void DebugLevelCompleted();
    bool FindMovePoker();
    // The table as the searches see it: the model's.
    HintTable Snapshot() const;
    // The game the card objects show; every step goes to it first.
    const KlondikeGame& Model() const { return model_; }

    // The magic booster (GameControlBooster.cpp)
    // Grants the first two boosters once and refreshes the button and its count.
    void UpdateMagicNumberUI();
    void ButtonStartMagic();
    void StartMagicRunning();
    void DebugStartMagic();

    // Called after every change of the score or the Vegas balance, for as long as the table lives.
    int SubscribeScore(std::function<void()> listener);
    void UnsubscribeScore(int subscription);

    // End of a game (GameControlEnd.cpp)
    bool JudgeCanAutoWin() const;
    bool JudgeGameWin() const;
    void RecordChallengeStats();
    void GameWin(bool isNormalWin);
    void CelebrateAnimationComplete();
    // Whether the table offers a useful move (the check after each draw).
    bool HasUsefulMove() const;

    // Keys and the mouse's extras (GameControlKeys.cpp)
    bool OnKey(const engine::KeyPress& press);
    // The card alone to the first foundation that takes it, as a tap's move; false when none does.
    bool SendToFoundation(Poker* poker);
    // Every card that can safely go up, one flight after another; false when the table takes no input.
    bool SendSafeCards();
    // Esc while a card is held by the keys puts it back.
    bool CancelKeyboardPickUp();

private:
    // Makes the 52 card objects from the "Poker" template (no identities yet).
    void MakeCardObjects();
    bool RestoreTable();
    engine::Routine MagicRunning(Poker* poker, Poker* uncovered, int foundation);
    void ContinueAfterRestore();
    void CloseAccountsOfGameLeft();
    void OnDealLanded();
    // The ghost of a hint's source with its glow, under poker_parent.
    engine::GameObject* MakeHintGhost(const ::Poker_Hint& hint, engine::GameObject*& target, bool flashing);
    // Re-parents to poker_parent keeping the place on screen, scale 1.
    void LiftToPokerParent(engine::GameObject* card);
    void AttachUnder(engine::GameObject* card, engine::GameObject* under, engine::Vec2 local);
    Bottom* BottomBar() const;
    // The game record keeps the score; the bar shows it when there is one.
    void AddScore(int points);
    // One of the clock's penalties when the game time has earned one more.
    void ChargeClock();
    void AddDollars(int dollars);
    void ScoreChanged();
    std::vector<std::pair<int, std::function<void()>>> scoreListeners_;
    int nextScoreSubscription_ = 0;
    void StopAllTableAnimations();
    // Card units a pile's steps may take before its last card reaches the
    // bottom bar, or the finish button when that is shown above the pile.
    float PileRoom(int pile) const;
    // A new model for the deal the card objects are about to show.
    void DealModel();
    // The game record's undo history, the model's.
    void WriteHistory();
    bool saveQueued_ = false;
    struct KeyboardFocus {
        int stack = KlondikeStacks::kFirstTableau;
        int position = -1; // in a pile; -1 its top card
        int heldSlot = -1;
        int keyListener = 0;
        int clickListener = 0;
        FocusRing* ring = nullptr;
        FocusRing* heldRing = nullptr;
    };
    KeyboardFocus keyboard_;
    bool sendingSafeCards_ = false;
    void ListenToKeys();
    void StopListeningToKeys();
    std::vector<int> PlacesInReadingOrder() const;
    // The card the focus may rest on at `position` of `stack` (a pile's face-up
    // cards, another stack's top), or -1 for an empty place.
    int FocusablePosition(int stack, int position) const;
    int FocusedPosition() const;
    engine::GameObject* FocusedObject() const;
    void ShowFocus();
    void MoveFocus(engine::Key key);
    void FocusNextRow(int step);
    void PressFocused();
    void PutDownHeldCard();
    bool AnyCardTurning() const;
    KlondikeGame model_;
    engine::Vec2 spacedForScreen_{-1, -1}; // the canvas's layout size
    bool spacedWithFinish_ = false;
};
