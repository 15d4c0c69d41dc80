/*
 * Follows a press of the back key through InputManager. The handlers in its list are asked in
 * order until one returns true, and a held busy key stops the press before any of them hears it.
 * Most tests open scenes, press the key and read from the static RecordingScene::backLog who took
 * it, with the newest popup ahead of the table.
 */
#include "SceneStackFixture.h"

#include "framework/Inputs/InputManager.h"

#include <string>

using namespace Corvane::ScenesManager;
using Corvane::Inputs::InputManager;
using Corvane::Inputs::PressBackEventHandler;

namespace {

using InputManagerTest = SceneStackFixture;

TEST_F(InputManagerTest, TheBackKeyWithOnlyTheTableGoesToTheTable)
{
    auto* table = Recording(Scenes().Navigation("Nav/Table"));
    ASSERT_NE(table, nullptr);
    PressBack();
    EXPECT_EQ(table->backPresses, 1);
    EXPECT_EQ(Scenes().SceneCount(), 1);
    Frames(3); // once per press, not per frame
    EXPECT_EQ(table->backPresses, 1);
}

TEST_F(InputManagerTest, TheBackKeyClosesTheTopPopupFirstAndReachesTheTableLast)
{
    auto* table = Recording(Scenes().Navigation("Nav/Table"));
    auto* a = Scenes().Popup<RecordingScene>("Nav/PopupA");
    auto* b = Scenes().Popup<RecordingScene>("Nav/PopupB");
    ASSERT_TRUE(table && a && b);

    using Log = std::vector<std::string>;
    PressBack();
    EXPECT_EQ(RecordingScene::backLog, Log{"PopupB"});
    EXPECT_EQ(Scenes().GetTopScene(), a);
    PressBack();
    EXPECT_EQ(RecordingScene::backLog, (Log{"PopupB", "PopupA"}));
    EXPECT_EQ(Scenes().SceneCount(), 1);
    PressBack();
    EXPECT_EQ(RecordingScene::backLog, (Log{"PopupB", "PopupA", "Table"}));
    EXPECT_EQ(table->backPresses, 1);
}

TEST_F(InputManagerTest, WhileABusyKeyIsHeldTheBackKeyDoesNothing)
{
    auto* table = Recording(Scenes().Navigation("Nav/Table"));
    auto* a = Scenes().Popup<RecordingScene>("Nav/PopupA");
    ASSERT_TRUE(table && a);
    InputManager* input = InputManager::Get();
    input->AppendKey("loading_interstitial_scene");
    input->AppendKey("loading_interstitial_scene");
    input->AppendKey("rotation");
    // Three calls leave two entries: a key appended twice is held once, not counted.
    EXPECT_EQ(input->busys.size(), 2u);

    PressBack();
    EXPECT_TRUE(RecordingScene::backLog.empty());
    // "rotation" is still held, and one key of any name is enough to block the press.
    input->RemoveKey("loading_interstitial_scene");
    PressBack();
    EXPECT_TRUE(RecordingScene::backLog.empty());
    EXPECT_EQ(Scenes().SceneCount(), 2);
    input->ClearKey();
    PressBack();
    // The two blocked presses are lost, not kept for later: after ClearKey a single new press
    // closes a single popup.
    EXPECT_EQ(RecordingScene::backLog, std::vector<std::string>{"PopupA"});
    EXPECT_EQ(Scenes().SceneCount(), 1);
}

TEST_F(InputManagerTest, HandlersAreAskedInListOrderUntilOneTakesTheKey)
{
    InputManager* input = InputManager::Get();
    ASSERT_NE(input, nullptr);
    std::string heard;
    // Returning false passes the press on to the next handler, true ends the round.
    PressBackEventHandler first([&] {
        heard += "1";
        return false;
    });
    PressBackEventHandler second([&] {
        heard += "2";
        return true;
    });
    PressBackEventHandler last([&] {
        heard += "3";
        return true;
    });
    // Each InsertAsFirst goes in front of the one before, so the list reads first, second, last.
    input->InsertAsLast(last);
    input->InsertAsFirst(second);
    input->InsertAsFirst(first);
    PressBack();
    EXPECT_EQ(heard, "12");

    input->Remove(second);
    PressBack();
    // The first handler declines again and, with the second gone, the last one takes the key: "12"
    // is followed by "13".
    EXPECT_EQ(heard, "1213");
    input->Clear();
    // With no handler left the press goes nowhere and is no error.
    PressBack();
    EXPECT_EQ(heard, "1213");
}

TEST_F(InputManagerTest, AClosedScreenNoLongerHearsTheBackKey)
{
    auto* table = Recording(Scenes().Navigation("Nav/Table"));
    auto* a = Scenes().Popup<RecordingScene>("Nav/PopupA");
    ASSERT_TRUE(table && a);
    // Closed and the back key in the same frame, before the object is gone.
    Scenes().Close();
    engine.Input().BackKey();
    Frames();
    // The popup has to leave the list when it is closed, not when its object is destroyed, or it
    // would take this press in place of the table.
    EXPECT_EQ(RecordingScene::backLog, std::vector<std::string>{"Table"});
    EXPECT_EQ(InputManager::Get()->delegateList.size(), 1u);
}

} // namespace
