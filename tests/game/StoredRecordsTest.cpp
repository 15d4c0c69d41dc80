// Records as the game wrote them before the table had a model of its own
// (tests/game/data/records, taken from a build's store after real play): read
// and written back, they come out byte for byte the same; restored into the
// table and saved from it, the saved table and its undo history do too.
#include "TableScreenTest.h"

#include "framework/ScenesManager/MySceneManager.h"
#include "game/scenes/GameControl.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps line endings untranslated, which a byte-for-byte comparison needs. A file that
// can't be opened gives an empty string rather than an error.
std::string Fixture(const std::string& name)
{
    std::ifstream in(SOLITAIRE_SOURCE_DIR "/tests/game/data/records/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The table test looks at the "daily" prefix to decide whether a challenge record is needed too,
// so renaming a file can change its setup.
const char* const kGames[] = {"random_one_card.game.json", "vegas_three_card.game.json", "daily_challenge.game.json"};

class StoredRecordsTest : public GameServicesTest {};

TEST_F(StoredRecordsTest, EveryRecordIsWrittenBackByteForByte)
{
    struct Case {
        std::string file;
        std::string key;
    };
    // Pairs each file with the store key it belongs under; the key later selects the class that
    // reads and writes it.
    std::vector<Case> cases;
    for (const char* game : kGames)
        cases.push_back({game, std::string(GameData::fileName)});
    cases.push_back({"random_one_card.stats.json", std::string(StatisticsData::STATS_DTAT_FILE_NAME)});
    cases.push_back({"random_one_card.challenge.json", std::string(ChallengeData::CHALLENGEDATA_FILE_NAME)});
    cases.push_back({"daily_challenge.challenge.json", std::string(ChallengeData::CHALLENGEDATA_FILE_NAME)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string stored = Fixture(c.file);
        ASSERT_FALSE(stored.empty());
        store.Set(c.key, stored);
        GameData::ForgetLoaded();
        StatisticsData::ForgetLoaded();
        ChallengeData::ForgetLoaded();
        // Set again after the loaded copies are dropped, so that Get loads this text whatever
        // dropping them did to the store.
        store.Set(c.key, stored);
        if (c.key == GameData::fileName) {
            GameData& data = GameData::Get();
            // Blanked after loading and before saving: the order matters, since Get must still
            // find the record, and a match at the end can then come only from Save, not from the
            // text put there above.
            store.Set(c.key, "");
            data.Save();
        } else if (c.key == StatisticsData::STATS_DTAT_FILE_NAME) {
            StatisticsData& data = StatisticsData::Get();
            store.Set(c.key, "");
            data.Save();
        } else {
            ChallengeData& data = ChallengeData::Get();
            store.Set(c.key, "");
            data.Save();
        }
        EXPECT_EQ(store.GetString(c.key), stored);
    }
}

class StoredTableTest : public TableScreenTest {};

TEST_F(StoredTableTest, ARestoredTableSavesTheSameLinksAndHistory)
{
    for (const char* game : kGames) {
        SCOPED_TRACE(game);
        // The scene manager and the loaded records outlive one pass of the loop, so they are reset
        // to keep the previous game's table out of this one.
        Corvane::ScenesManager::MySceneManager::ResetInstance();
        GameData::ForgetLoaded();
        ChallengeData::ForgetLoaded();
        const std::string stored = Fixture(game);
        // The records must be in the store before navigation, because the table is restored from
        // them when its scene opens.
        store.Set(std::string(GameData::fileName), stored);
        if (std::string(game).starts_with("daily"))
            store.Set(std::string(ChallengeData::CHALLENGEDATA_FILE_NAME), Fixture("daily_challenge.challenge.json"));
        auto* table = Corvane::ScenesManager::MySceneManager::Get().Navigation<GameControl>("Vertical/PlayScene");
        ASSERT_NE(table, nullptr);
        // Gives the scene time to rebuild the table before it is saved.
        Frames(30);
        table->Poker_Save();
        // The ordered JSON type keeps keys as written, so the dumps below also catch a changed key
        // order, which the default type would hide by sorting. Only the fields compared below have
        // to match, not the whole record as in the test above.
        auto before = nlohmann::ordered_json::parse(stored);
        auto after = nlohmann::ordered_json::parse(store.GetString(GameData::fileName));
        EXPECT_EQ(after["poker_index_list"].dump(), before["poker_index_list"].dump());
        EXPECT_EQ(after["recordStep"].dump(), before["recordStep"].dump());
        EXPECT_EQ(after["score"], before["score"]);
        EXPECT_EQ(after["gameStepNumber"], before["gameStepNumber"]);
        EXPECT_EQ(after["gameType"], before["gameType"]);
    }
}

} // namespace
