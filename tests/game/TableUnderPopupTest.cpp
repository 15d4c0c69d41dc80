// The real table screen in the screen stack: a popup over it stops its clock
// and slides its bottom bar away, the back key closes the popup before the
// table hears it, and the table's own answer is the quit dialog.
#include "TableScreenTest.h"

#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "framework/Helpers/PlatformHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "game/boards/Bottom.h"
#include "game/helpers/TablePopups.h"
#include "game/scenes/GameControl.h"
#include "game/scenes/NewGameCanvas.h"
#include "game/scenes/SetCanvas.h"

#include <nlohmann/json.hpp>

using Corvane::Helpers::PlatformHelper;
using Corvane::ScenesManager::MySceneManager;

namespace {

class TableUnderPopupTest : public TableScreenTest {
protected:
    TableUnderPopupTest()
    {
        PlatformHelper::SetQuitHook([this] { ++quits; });
    }
    ~TableUnderPopupTest() override { PlatformHelper::SetQuitHook({}); }

    void PressBack()
    {
        engine.Input().BackKey();
        Frames(1);
    }

    int quits = 0;
};

TEST_F(TableUnderPopupTest, APopupStopsTheTableAndTheBackKeyClosesItBeforeTheTableAsks)
{
    auto* table = MySceneManager::Get().Navigation<GameControl>("Vertical/PlayScene");
    ASSERT_NE(table, nullptr);
    GameData& data = GameData::Get();
    for (int i = 0; i < 600 && data.gameState != GameState::Ready; ++i)
        Frames(1);
    ASSERT_EQ(data.gameState, GameState::Ready);
    data.gameState = GameState::Gaming; // a game in play, so its clock runs
    Frames(30);
    float before = data.gameTime;
    EXPECT_GT(before, 0.4f);

    nlohmann::json cover = {{"name", "Cover"},
                            {"components", {{{"component", "Canvas"}}, {{"component", "BaseScene"}}}}};
    ASSERT_NE(MySceneManager::Get().Popup(cover, "Cover"), nullptr);
    Frames(120);
    EXPECT_EQ(engine.Time().timeScale, 0.0f);
    EXPECT_EQ(data.gameTime, before);
    ASSERT_NE(table->bottom_pannel, nullptr);
    EXPECT_LT(table->bottom_pannel->AnchoredPosition().y, -700); // slid away, in real time

    PressBack();
    EXPECT_EQ(MySceneManager::Get().SceneCount(), 1);
    EXPECT_FALSE(device.HasPendingAlert());
    EXPECT_EQ(engine.Time().timeScale, 1.0f);
    Frames(30);
    EXPECT_GT(data.gameTime, before);

    // The table's answer: leave only after the ok button.
    PressBack();
    ASSERT_TRUE(device.HasPendingAlert());
    device.AnswerPendingAlert(false);
    Frames(1);
    EXPECT_EQ(quits, 0);
    PressBack();
    ASSERT_TRUE(device.HasPendingAlert());
    device.AnswerPendingAlert(true);
    Frames(1);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(MySceneManager::Get().SceneCount(), 1);
}

TEST_F(TableUnderPopupTest, APopupThatStandsStillAsksForNoMoreFramesThanTheStillTable)
{
    ASSERT_NE(MySceneManager::Get().Navigation<GameControl>("Vertical/PlayScene"), nullptr);
    for (int i = 0; i < 600 && GameData::Get().gameState != GameState::Ready; ++i)
        Frames(1);
    Frames(120);
    const bool tableWork = engine.HasFrameWork();
    const std::optional<double> tableWake = engine.NextWake();
    for (const char* name :
         {"{0}/NewGamePopup", "{0}/VegasModeConfirmPopup", "{0}/GameWinPopup", "{0}/StatisticsPopup", "{0}/SetPopup"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(TablePopups::Open(name), nullptr);
        Frames(150); // the popup's slide and the bar's slide away are over
        EXPECT_FALSE(tableWork);
        EXPECT_FALSE(engine.HasFrameWork());
        if (tableWake && engine.NextWake()) {
            EXPECT_GE(*engine.NextWake() - engine.Time().unscaledTime,
                      *tableWake - engine.Time().unscaledTime - 1.0 / 60);
        }
        MySceneManager::Get().CloseAll();
        Frames(2);
    }
}

TEST_F(TableUnderPopupTest, TapsWhileAPopupOpensOrClosesLeaveOneConsistentStack)
{
    auto* table = MySceneManager::Get().Navigation<GameControl>("Vertical/PlayScene");
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < 600 && GameData::Get().gameState != GameState::Ready; ++i)
        Frames(1);
    Bottom* bar = table->dibu_object->GetComponent<Bottom>();
    ASSERT_NE(bar, nullptr);
    // Two popups asked for in one frame: the bar opens only the first.
    bar->New_Game_Click();
    bar->Set_Click();
    EXPECT_EQ(MySceneManager::Get().SceneCount(), 2);
    EXPECT_NE(dynamic_cast<NewGameCanvas*>(MySceneManager::Get().GetTopScene()), nullptr);

    // Closing while it still slides in, then a tap on one of its buttons in the same frame: the tap is refused.
    engine::GameObject* menu = MySceneManager::Get().GetTopScene()->gameObject();
    engine::Ref<engine::GameObject> menuAlive(menu);
    auto* random = menu->Find("Canvas/Panel/body/Random_Game_Btn")->GetComponent<engine::Button>();
    auto* exit = menu->Find("Canvas/Panel/header/Exit")->GetComponent<engine::Button>();
    Frames(3);
    int deals = GameData::Get().PlayCount;
    EXPECT_TRUE(exit->Press());
    EXPECT_FALSE(random->Press());
    EXPECT_EQ(MySceneManager::Get().SceneCount(), 1);
    Frames(30);
    EXPECT_EQ(GameData::Get().PlayCount, deals) << "no new game was dealt";
    EXPECT_EQ(menuAlive.Get(), nullptr) << "gone once its slide out ended";

    // The settings and the statistics over them: closing both leaves the table alone, in order.
    bar->Set_Click();
    ASSERT_NE(TablePopups::Open("{0}/StatisticsPopup"), nullptr);
    EXPECT_EQ(MySceneManager::Get().SceneCount(), 3);
    MySceneManager::Get().Close();
    EXPECT_NE(dynamic_cast<SetCanvas*>(MySceneManager::Get().GetTopScene()), nullptr);
    MySceneManager::Get().Close();
    Frames(30);
    EXPECT_EQ(MySceneManager::Get().SceneCount(), 1);
    EXPECT_EQ(engine.Time().timeScale, 1.0f);
}

} // namespace
