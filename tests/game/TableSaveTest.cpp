// The table saves itself after every step the player takes, once per frame
// however many steps the frame held, and not while nothing happens.
#include "TableScreenTest.h"

#include "framework/ScenesManager/MySceneManager.h"
#include "game/scenes/GameControl.h"

#include <nlohmann/json.hpp>

using Corvane::ScenesManager::MySceneManager;

namespace {

class TableSaveTest : public TableScreenTest {
protected:
    // The undo history of the game record as last flushed to disk, or -1 when none was.
    int FlushedSteps() const
    {
        auto found = store.FlushedValues().find(GameData::fileName);
        if (found == store.FlushedValues().end())
            return -1;
        return static_cast<int>(nlohmann::json::parse(found->second)["recordStep"].size());
    }
};

TEST_F(TableSaveTest, EveryFrameWithStepsFlushesOnceAndAQuietFrameNotAtAll)
{
    auto* table = MySceneManager::Get().Navigation<GameControl>("Vertical/PlayScene");
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < 600 && GameData::Get().gameState != GameState::Ready; ++i)
        Frames(1);
    ASSERT_EQ(GameData::Get().gameState, GameState::Ready);
    Frames(60);
    int flushes = store.FlushCount();

    table->TapStock();
    Frames(1);
    EXPECT_EQ(store.FlushCount(), flushes + 1);
    EXPECT_EQ(FlushedSteps(), 1);

    // Two draws in one frame: one flush holding both.
    table->TapStock();
    table->TapStock();
    Frames(1);
    EXPECT_EQ(store.FlushCount(), flushes + 2);
    EXPECT_EQ(FlushedSteps(), 3);

    Frames(120); // the cards land; nothing new to save
    EXPECT_EQ(store.FlushCount(), flushes + 2);

    table->Revoke();
    Frames(1);
    EXPECT_EQ(store.FlushCount(), flushes + 3);
    EXPECT_EQ(FlushedSteps(), 2);
}

} // namespace
