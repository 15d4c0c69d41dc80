// The real table screen in the screen stack: a popup over it stops its clock
// and slides its bottom bar away, the back key closes the popup before the
// table hears it, and the table's own answer is the quit dialog.
#include "GameTestSupport.h"

#include "engine/assets/AssetProvider.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/RegisterEngineComponents.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/DesktopDeviceServices.h"
#include "framework/Helpers/PlatformHelper.h"
#include "framework/RegisterFrameworkComponents.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "game/RegisterGameComponents.h"
#include "game/configs/BuiltInPokerFaces.h"
#include "game/configs/PokerThemeConfig.h"
#include "game/scenes/GameControl.h"

#include <nlohmann/json.hpp>

using Corvane::Helpers::PlatformHelper;
using Corvane::ScenesManager::MySceneManager;

namespace {

class TableUnderPopupTest : public GameServicesTest {
protected:
    TableUnderPopupTest()
    {
        services.assets = &assets;
        services.device = &device;
        engine::Assets::Get().Clear();
        engine::RegisterEngineComponents();
        Corvane::RegisterFrameworkComponents();
        RegisterGameComponents();
        PokerThemeConfig::Initialize(BuiltInPokerFaces::Faces());
        MySceneManager::ResetInstance();
        PlatformHelper::SetQuitHook([this] { ++quits; });
        engine.SetScreenSize({1080, 1920});
    }
    ~TableUnderPopupTest() override
    {
        PlatformHelper::SetQuitHook({});
        MySceneManager::ResetInstance();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            device.Poll();
            engine.Step(1.0 / 60);
            engine.EndFrame();
        }
    }
    void PressBack()
    {
        engine.Input().BackKey();
        Frames(1);
    }

    engine::DirectoryAssetProvider assets{{SOLITAIRE_SOURCE_DIR "/content"}};
    engine::DesktopDeviceServices device;
    engine::Engine engine;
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

    nlohmann::json cover = {{"name", "Cover"}, {"components", {{{"component", "Canvas"}}, {{"component", "BaseScene"}}}}};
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

} // namespace
