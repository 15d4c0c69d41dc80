// Saving the table's links into the game record and rebuilding the table
// from them, with the save points of the app's lifecycle.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Image.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/datas/ChallengeData.h"
#include "game/datas/GameData.h"
#include "game/datas/StatisticsData.h"
#include "game/helpers/MonthlyActivityHelper.h"
#include "game/scenes/GameControl.h"

void GameControl::Save_game()
{
    PointerEndDelegate();
    Poker_Save();
}

void GameControl::Poker_Save()
{
    // The links must be copied into GameData before it is written, or the record would hold the
    // table of the previous save.
    Poker_And_Stack_List_Save();
    GameData::Get().Save();
    ChallengeData::Get().WriteToStore();
    StatisticsData::Get().Save();
}

// Several steps in one frame share a single write, because the flag turns away further requests
// until the routine has run.
void GameControl::SaveAfterStep()
{
    if (saveQueued_)
        return;
    saveQueued_ = true;
    // At the end of the frame the step's score, moves and win test are counted too.
    StartRoutine([](GameControl* self) -> engine::Routine {
        co_await engine::EndOfFrame();
        // Lowered before the write, so a step made from now on can queue a save of its own. The
        // routine gets the object as a parameter, not a capture, since the lambda itself is gone
        // by the time it resumes.
        self->saveQueued_ = false;
        self->Poker_Save();
    }(this));
}

void GameControl::Poker_And_Stack_List_Save()
{
    if (poker_List.size() != 52 || poker_Stack_List.size() != 13)
        return; // nothing consistent to write; the last saved table stays
    // A deal still in flight saves the table it lays out.
    auto& list = GameData::Get().poker_index_list;
    list.clear();
    // Taken from the model and not from the card objects, so a flying card is saved in the stack
    // it is heading for. The readers below expect the 52 cards first and the 13 stacks after them.
    for (const TableLink& link : model_.Links())
        list.push_back({link.card, link.stack, link.child, link.parent, link.faceUp});
}

void GameControl::OnApplicationPause(bool paused)
{
    // Reacts to a change only: a second pause or resume in a row leaves the flag as it is, while
    // the first resume after a pause sets it.
    if (paused != isApplicationPaused)
        isFirstFrameBack = !paused;
    isApplicationPaused = paused;
    if (paused) {
        PointerEndDelegate();
        Poker_Save();
    } else {
        SetGameModelText();
    }
}

void GameControl::OnApplicationFocus(bool focused)
{
    if (!focused) {
        PointerEndDelegate();
        Poker_Save();
    }
}

void GameControl::OnApplicationQuit()
{
    // Saves directly instead of through SaveAfterStep, which would wait for an end of frame that
    // may not come.
    PointerEndDelegate();
    Poker_Save();
}

// Everything is checked on local copies before model_ is replaced, so false leaves the current
// model and card objects untouched. True means the record was usable, even if ContinueAfterRestore
// went on to deal a new game over it.
bool GameControl::RestoreTable()
{
    GameData& data = GameData::Get();
    std::vector<TableLink> links;
    for (const PokerIndex& entry : data.poker_index_list)
        links.push_back({entry.poker_index, entry.poker_current_index, entry.poker_child_index,
                         entry.poker_parent_index, entry.is_face});
    // The model reads the table only from chains that hold every card once.
    std::optional<KlondikeGame> model = KlondikeGame::FromLinks(links, data.gameType, data.currentGameDrawCardType);
    std::optional<std::string> problem;
    if (!model)
        problem = "its chains do not hold every card once";
    else
        problem = model->FaceProblem();
    if (problem) {
        engine::LogWarning("saved table is damaged (", *problem, "); dealing a new game");
        return false;
    }
    std::vector<GameStep> history;
    for (const RecordStep& step : data.recordStep)
        history.push_back({step.poker_index, step.poker_move_old_index, step.old_parent_is_face, step.FanPaiNumber});
    // Taking back a step that does not fit the table would build a position
    // play cannot reach; the table itself is sound and stays.
    if (auto wrong = model->HistoryProblem(history)) {
        engine::LogWarning("saved undo history does not fit the table (", *wrong, "); it is dropped");
        // The record and the local copy are emptied together, so the saved undo steps and the
        // model's history stay the same length.
        data.recordStep.clear();
        history.clear();
    }
    model_ = std::move(*model);
    // The links describe only where the cards lie, so the recycles, score, time penalties and
    // history are filled in from the record.
    model_.recyclesLeft = data.ThreePokerClickFlopCount;
    model_.score = data.score;
    model_.timePenalties = data.timeReduceScoreCount;
    model_.history = std::move(history);
    ReadData();
    ContinueAfterRestore();
    return true;
}

// Stacks and cards get their links first, because the placing step finds the object under each
// card through them.
void GameControl::ReadData()
{
    Read_Poker_Stack_List_Data();
    Read_Poker_List_Data();
    SetAllPokerParentAndPosition();
}

void GameControl::Read_Poker_Stack_List_Data()
{
    auto& list = GameData::Get().poker_index_list;
    // Entries 0 to 51 are cards and the stacks follow, so stack 6 is read from entry 58. The list
    // must hold 65 entries.
    for (int i = 0; i < 13 && i < static_cast<int>(poker_Stack_List.size()); ++i)
        poker_Stack_List[i]->child_index = list[52 + i].poker_child_index;
}

void GameControl::Read_Poker_List_Data()
{
    auto& list = GameData::Get().poker_index_list;
    MakeCardObjects();
    for (int slot = 0; slot < 52; ++slot) {
        Poker* poker = poker_List[slot];
        const PokerIndex& entry = list[slot];
        poker->index = entry.poker_index;
        // The slot in this list is the key by which PlaceOf finds the card in the model.
        poker->index_at_list = slot;
        poker->isFace = entry.is_face;
        poker->Set_Poker_Face_Texture();
        poker->current_Stack_index_i = entry.poker_current_index;
        poker->child_index = entry.poker_child_index;
        poker->parent_index = entry.poker_parent_index;
    }
}

void GameControl::SetAllPokerParentAndPosition()
{
    // Bottom cards first, so every card finds the object under it already in its chain.
    for (int stack = 0; stack < 13; ++stack)
        for (int i = 0, n = CountInStack(stack); i < n; ++i)
            SetPokerParentAndPosition(GetPoker_Child_Obj(StackAt(stack), i));
    // Replaces the plain offsets just set with the fan for the real card count, without animation;
    // the piles are then squeezed to their room in the same way.
    Set4_Region_Postion(false);
    for (int pile = 6; pile <= 12; ++pile)
        AutoShenSuoPoker(pile);
}

void GameControl::ContinueAfterRestore()
{
    GameData& data = GameData::Get();
    switch (data.gameState) {
    case GameState::Send:
        // The game was saved in the middle of a deal, so a new one of the same type is dealt.
        NewGame(false, data.gameType);
        break;
    case GameState::AutomaticCollectPoker:
    case GameState::Celebrate:
    case GameState::Celebrate_Finish: {
        // A game saved during the automatic collection still passes through GameWin here; the two
        // celebrating states go straight on to what follows the win.
        if (data.gameState == GameState::AutomaticCollectPoker)
            GameWin(false);
        switch (data.gameType) {
        case GameType::Challenge_Game:
            data.is_uploaded_Replay = false;
            // A finished challenge or monthly game gives way to a random one, while the other
            // types deal their own type again.
            NewGame(false, GameType::Random_Game);
            break;
        case GameType::Monthly_Game:
            MonthlyActivityHelper::LevelCompleted([this] { NewGame(false, GameType::Random_Game); });
            break;
        case GameType::Random_Game:
        case GameType::Winning_Game:
        case GameType::Vegas_Game:
            NewGame(false, data.gameType);
            break;
        }
        break;
    }
    case GameState::Ready:
    case GameState::Gaming:
        break;
    }
    // The finish button is not part of the record, so its state is worked out again from the
    // table, with undo switched off as in Poker_Move. The game state is read afresh, since a new
    // deal above may have changed it.
    if (data.gameState == GameState::Gaming && JudgeCanAutoWin() && Auto_Win_Button) {
        Auto_Win_Button->SetActive(true);
        SetRevokeInteractable(false);
    }
}
