/*
 * Watches the table's position and keeps a verdict on whether it can still be won. Update takes a
 * finished answer, compares the position's key with the last one seen and passes a change to
 * PositionChanged, which reuses a known verdict or starts a check within a time budget. Answered
 * stores what was proved, and Refresh turns the verdict into the notice and the mark. The key,
 * history size and previous game describe the last position seen, so the order in which they are
 * renewed matters.
 */
#include "game/boards/WinnableNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenOps.h"
#include "framework/Audios/AudioManager.h"
#include "game/boards/Bottom.h"
#include "game/datas/GameData.h"
#include "game/datas/WinnableData.h"
#include "game/layouts/ScreenSizeHelper.h"
#include "game/rules/KlondikeCard.h"
#include "game/scenes/GameControl.h"

#include <algorithm>

namespace {

// The checks may take one core-second per minute at the table, with half a
// second in hand at the start.
constexpr double kCoreSecondsPerSecond = 1.0 / 60.0;
constexpr double kHeadStart = 0.5;
constexpr double kSmallestBudget = 0.005;

// Applies to the sliding notice; the mark has its own setting, read in Refresh.
bool NoticeAllowed()
{
    GameState state = GameData::Get().gameState;
    return WinnableData::Get().isLostGameNotice && (state == GameState::Gaming || state == GameState::Ready);
}

} // namespace

void WinnableNotice::Load(engine::TemplateContext& c)
{
    c.RefObject("Undo_Winnable_Btn", Undo_Winnable_Btn);
    c.RefObject("Winnable_Mark", Winnable_Mark);
    shownY = c.Float("shownY", shownY);
    hiddenY = c.Float("hiddenY", hiddenY);
    clicks_.Load(c);
}

void WinnableNotice::Awake() { SetWantsUpdate(true); }

void WinnableNotice::Start()
{
    clicks_.Bind<WinnableNotice>(gameObject(), this,
                                 {{"Undo_Winnable_Btn_Click", &WinnableNotice::Undo_Winnable_Btn_Click},
                                  {"New_Game_Btn_Click", &WinnableNotice::New_Game_Btn_Click},
                                  {"Close_Notice_Btn_Click", &WinnableNotice::Close_Notice_Btn_Click}});
    // The notice starts at its hidden height to agree with shown_ being false, since Refresh
    // slides it only when that flag has to change.
    gameObject()->SetAnchoredPosition({gameObject()->AnchoredPosition().x, hiddenY});
    check_ = std::make_unique<WinnableCheck>();
    startedAt_ = GetEngine().Time().unscaledTime;
    Refresh();
}

void WinnableNotice::OnDestroy() { check_.reset(); }

void WinnableNotice::Update()
{
    GameControl* table = GameControl::Get();
    if (!table || !check_)
        return;
    const KlondikeGame& game = table->Model();
    // An answer from an older generation is taken and dropped. This comes before the key is
    // renewed because Answered files the verdict under key_.
    if (std::optional<WinnableAnswer> answer = check_->Take(); answer && answer->generation == generation_)
        Answered(answer->verdict, game);
    std::string key = KeyOf(game);
    if (key != key_) {
        key_ = std::move(key);
        PositionChanged(game, *table);
    }
    historySize_ = game.history.size();
    spent_ = check_->SecondsSpent();
    // Runs even when no card moved, since the settings, the game state and the dismissal can
    // change without a new position.
    Refresh();
    // A few looks a second do, more while an answer is on its way; a still table asks for no frames.
    SetUpdateInterval(check_->Busy() ? 0.1f : 0.25f);
}

// Settles the verdict by the cheapest way first: carried on from a lost position, then looked up
// in known_, then a new check. Update has already set key_ to the new position.
void WinnableNotice::PositionChanged(const KlondikeGame& game, GameControl& /*table*/)
{
    // Raised before the early returns, so an answer still on its way is outdated whichever path is
    // taken.
    ++generation_;
    // Has to be read before historySize_ is renewed below.
    bool forward = game.history.size() > historySize_;
    // An empty history after a filled one is either the undo of a single step or a fresh start.
    // Undoing previous_ once and comparing tells which, and the undo keeps the known verdicts.
    if (game.history.empty() && historySize_ > 0 && !IsUndoOf(game, previous_)) {
        // A new deal, or the booster's step that no undo takes back.
        known_.clear();
        WinnableData& data = WinnableData::Get();
        if (data.last_winnable_position) {
            data.last_winnable_position.reset();
            data.Save();
        }
    }
    historySize_ = game.history.size();
    previous_ = game;
    // A step on from a lost position cannot lead to a win.
    if (verdict_ == Winnability::Lost && forward) {
        // Stored so that an undo landing here again needs no check. Returning now also leaves
        // dismissed_ as it is, so a closed notice does not reappear with each further move.
        known_[key_] = Winnability::Lost;
        return;
    }
    verdict_ = Winnability::Unknown;
    dismissed_ = false;
    if (auto it = known_.find(key_); it != known_.end()) {
        // Going through Answered also renews the saved winnable position when an undo comes back
        // to one.
        Answered(it->second, game);
        return;
    }
    if (game.IsWon() || GameData::Get().gameState == GameState::AutomaticCollectPoker)
        return;
    // After 90 seconds at the table the allowance is 0.5 + 1.5 = 2 seconds. If earlier checks used
    // 1.2, this one may take 0.8, or kMaxSeconds if that is less.
    double allowance = kHeadStart + (GetEngine().Time().unscaledTime - startedAt_) * kCoreSecondsPerSecond;
    double budget = std::min(WinnableCheck::kMaxSeconds, allowance - check_->SecondsSpent());
    // With too little left the verdict stays Unknown, which shows neither notice nor mark; a later
    // position may find more time saved up.
    if (budget < kSmallestBudget)
        return;
    check_->Check(game, generation_, budget);
}

void WinnableNotice::Answered(Winnability verdict, const KlondikeGame& game)
{
    verdict_ = verdict;
    // Unknown is not stored, so the position can be checked again when it comes back.
    if (verdict == Winnability::Unknown)
        return;
    known_[key_] = verdict;
    if (verdict == Winnability::Winnable && !game.IsWon()) {
        WinnableData& data = WinnableData::Get();
        data.last_winnable_position = RecordOf(game);
        data.Save();
    }
}

void WinnableNotice::Refresh()
{
    const WinnableData& data = WinnableData::Get();
    GameControl* table = GameControl::Get();
    bool won = table && table->Model().IsWon();
    bool lost = verdict_ == Winnability::Lost && !won && NoticeAllowed() && !undoing_ && !dismissed_;
    // Acting on a change alone keeps the slide from being started afresh at each update.
    if (lost != shown_) {
        if (lost && Undo_Winnable_Btn) {
            int back = -1;
            if (table && data.last_winnable_position)
                back = StepsBackTo(table->Model(), *data.last_winnable_position);
            // StepsBackTo gives -1 when the saved position is not in this history and 0 when it is
            // the present one; neither leaves anything to undo.
            Undo_Winnable_Btn->SetActive(back > 0);
        }
        Slide(lost);
    }
    if (Winnable_Mark) {
        bool mark = data.isWinnableMark && verdict_ == Winnability::Winnable && !won;
        if (Winnable_Mark->ActiveSelf() != mark)
            Winnable_Mark->SetActive(mark);
    }
}

void WinnableNotice::Slide(bool show)
{
    shown_ = show;
    engine::GameObject* self = gameObject();
    // A slide still running would go on pulling the notice towards its old target.
    GetEngine().Tweens().KillTarget(self);
    // Above the bar, which stands on the safe area's bottom inset.
    float inset = ScreenSizeHelper::ScreenOffsetBottom() / ScreenSizeHelper::ScaleFactor(*self);
    // The inset is divided by the scale factor to match the notice's units: with shownY 230, an
    // inset of 60 and a factor of 2, it stops at 260. Hiding ignores the inset.
    engine::DOAnchorPosY(self, show ? shownY + inset : hiddenY, 0.35f)
        .SetEase(show ? engine::Ease::OutBack : engine::Ease::InQuad);
}

void WinnableNotice::Undo_Winnable_Btn_Click()
{
    GameControl* table = GameControl::Get();
    const WinnableData& data = WinnableData::Get();
    if (!table || undoing_ || !data.last_winnable_position)
        return;
    // Counted afresh at the click, because the player may have moved on from the lost position
    // since the button was shown.
    int steps = StepsBackTo(table->Model(), *data.last_winnable_position);
    if (steps <= 0)
        return;
    Corvane::Audios::AudioManager::GetSound()->Play("Audio/button");
    StartRoutine(UndoBack(table, steps));
}

engine::Routine WinnableNotice::UndoBack(GameControl* table, int steps)
{
    // Keeps the notice down and turns away further clicks until the loop ends; the break below
    // also reaches the reset.
    undoing_ = true;
    for (int i = 0; i < steps && GameControl::Get() == table; ++i) {
        // The undo waits for flights and queued stock taps as the button's does.
        co_await engine::WaitUntil([table] { return table->move_Count == 0 && table->queuedStockTaps == 0; });
        // An unchanged history length is how a refused undo is noticed.
        size_t before = table->Model().history.size();
        table->Revoke();
        if (table->Model().history.size() == before)
            break; // the usual undo rules refused it
        co_await engine::NextFrame();
    }
    undoing_ = false;
}

void WinnableNotice::Close_Notice_Btn_Click()
{
    Corvane::Audios::AudioManager::GetSound()->Play("Audio/button");
    // The next Refresh slides the notice out. PositionChanged clears the flag unless the change is
    // a step on from a lost position.
    dismissed_ = true;
}

void WinnableNotice::New_Game_Btn_Click()
{
    if (GameControl* table = GameControl::Get(); table && table->dibu_object)
        if (Bottom* bottom = table->dibu_object->GetComponent<Bottom>())
            bottom->New_Game_Click();
}

std::string WinnableNotice::KeyOf(const KlondikeGame& game)
{
    std::string key;
    key.reserve(KlondikeCard::kCount + KlondikeStacks::kCount);
    for (const std::vector<GameCard>& stack : game.stacks) {
        // Cards 0 to 51 become 1 to 52 face down and 64 to 115 face up, so the two ranges never
        // meet and neither contains the separator, which is 124.
        for (const GameCard& card : stack)
            key.push_back(static_cast<char>(card.faceUp ? card.card + 64 : card.card + 1));
        key.push_back('|');
    }
    return key;
}

WinnablePosition WinnableNotice::RecordOf(const KlondikeGame& game)
{
    WinnablePosition position;
    // The history length tells StepsBackTo how far to undo before comparing the stacks.
    position.steps = static_cast<int>(game.history.size());
    for (const std::vector<GameCard>& stack : game.stacks) {
        std::vector<int> cards;
        int down = 0;
        for (const GameCard& card : stack) {
            cards.push_back(card.card);
            down += card.faceUp ? 0 : 1;
        }
        position.stacks.push_back(std::move(cards));
        position.faceDown.push_back(down);
    }
    return position;
}

bool WinnableNotice::IsUndoOf(const KlondikeGame& game, KlondikeGame before)
{
    // `before` is passed by value, so the undo leaves the caller's game alone. With nothing to
    // undo the result is false.
    return before.Undo() && KeyOf(before) == KeyOf(game);
}

int WinnableNotice::StepsBackTo(const KlondikeGame& game, const WinnablePosition& position)
{
    if (position.steps > static_cast<int>(game.history.size()))
        return -1;
    // Undoing a copy leaves the table untouched. With 12 steps played and a position recorded at
    // 9, three undos are made; the result is 3 if the stacks then match and -1 if the play took
    // another line.
    KlondikeGame copy = game;
    int steps = 0;
    while (static_cast<int>(copy.history.size()) > position.steps) {
        if (!copy.Undo())
            return -1;
        ++steps;
    }
    return RecordOf(copy) == position ? steps : -1;
}
