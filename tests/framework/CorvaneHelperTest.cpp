/*
 * Stores small structs as JSON text in a preferences store and reads them back, checking both the
 * exact text and how bad text is handled. The fixture installs an in-memory store and collects
 * logged warnings, so a test can tell a quiet "absent" from a reported failure. SetData makes a
 * value readable at once, while SaveData is the separate step that flushes it. The last test runs
 * with no store at all.
 */
#include "framework/Helpers/CorvaneHelper.h"
#include "doubles/MemoryPrefsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"

#include <gtest/gtest.h>

namespace {

// The gap in the values makes the stored number 2 differ from the entry's position.
enum class Mode { Classic = 0, Vegas = 2 };

struct Game {
    int score = 0;
    bool won = false;
    bool operator==(const Game&) const = default;
};
// The order of the names here is the order of the members in the stored text.
ENGINE_JSON_FIELDS(Game, score, won)

struct Stats {
    int count = 0;
    Mode mode = Mode::Classic;
    // Not empty, so a default that was kept can be told from a string that was lost.
    std::string name = "new";
    std::vector<Game> games;
    bool operator==(const Stats&) const = default;
};
ENGINE_JSON_FIELDS(Stats, count, mode, name, games)

using Corvane::Helpers::CorvaneHelper;

class CorvaneHelperTest : public ::testing::Test {
protected:
    // scope_ is initialised through Install, which already writes to the other members. They must
    // therefore stay declared before scope_; if listener_ came after it, its initialiser would
    // overwrite the id with 0.
    CorvaneHelperTest() : scope_(Install()) {}
    // The listener captures this, so it has to go before the members it writes to.
    ~CorvaneHelperTest() override { engine::RemoveLogListener(listener_); }

    engine::Services& Install()
    {
        services_.prefs = &prefs_;
        listener_ = engine::AddLogListener([this](engine::LogKind kind, const std::string& text) {
            if (kind == engine::LogKind::Warning)
                warnings_.push_back(text);
        });
        return services_;
    }

    engine::MemoryPrefsStore prefs_;
    engine::Services services_;
    std::vector<std::string> warnings_;
    int listener_ = 0;
    engine::ServicesScope scope_;
};

TEST_F(CorvaneHelperTest, NeverSetOrEmptyReadsAsAbsent)
{
    EXPECT_EQ(CorvaneHelper::GetData<Stats>("stats"), std::nullopt);
    prefs_.Set("stats", "");
    EXPECT_EQ(CorvaneHelper::GetData<Stats>("stats"), std::nullopt);
    // Neither kind of absence is a fault, so nothing is logged.
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(CorvaneHelperTest, SetDataIsVisibleAtOnceAndSaveDataFlushes)
{
    Stats stats;
    stats.count = 3;
    stats.mode = Mode::Vegas;
    stats.name = "Ann";
    stats.games = {{10, true}, {-52, false}};
    CorvaneHelper::SetData("stats", stats);

    // The text is compared whole: no spaces, members in declared order, and the enum as its
    // number.
    EXPECT_EQ(prefs_.Get("stats"),
              R"({"count":3,"mode":2,"name":"Ann","games":[{"score":10,"won":true},{"score":-52,"won":false}]})");
    EXPECT_EQ(CorvaneHelper::GetData<Stats>("stats"), stats) << "before SaveData";
    EXPECT_EQ(prefs_.FlushCount(), 0) << "SetData does not flush";

    CorvaneHelper::SaveData();
    EXPECT_EQ(prefs_.FlushCount(), 1);
    // FlushedValues shows what reached the flushed state, as opposed to what Get sees.
    EXPECT_EQ(prefs_.FlushedValues().count("stats"), 1u);

    stats.count = 4;
    CorvaneHelper::SetData("stats", stats);
    EXPECT_EQ(CorvaneHelper::GetData<Stats>("stats")->count, 4) << "replaces the earlier value";
}

TEST_F(CorvaneHelperTest, MissingMembersKeepTheirDefaults)
{
    // An unknown member is ignored, a present one is taken and the others keep the struct's
    // initial values.
    prefs_.Set("stats", R"({"count":7,"extra":true})");
    auto stats = CorvaneHelper::GetData<Stats>("stats");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->count, 7);
    EXPECT_EQ(stats->name, "new");
}

TEST_F(CorvaneHelperTest, UnreadableTextIsSetAsideOnce)
{
    // Broken syntax, a wrong root type, a wrong member type, an enum given by name, a number
    // beyond the range of a double, and a bare null: each must fail as a whole, with no
    // half-filled struct.
    const char* texts[] = {
        "{not json", "[1,2]", R"({"count":"seven"})", R"({"mode":"Vegas"})", R"({"games":[{"score":1.5e400}]})",
        "null"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        warnings_.clear();
        prefs_.Set("stats", text);
        EXPECT_EQ(CorvaneHelper::GetData<Stats>("stats"), std::nullopt);
        EXPECT_EQ(prefs_.Get("stats.corrupt"), text);
        // The text has moved to the ".corrupt" key and the original key is gone, so the next read
        // takes the quiet path for absent data.
        EXPECT_FALSE(prefs_.HasKey("stats"));
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find("stats"), std::string::npos);
        EXPECT_EQ(warnings_[0].find('\n'), std::string::npos) << "one line";

        EXPECT_EQ(CorvaneHelper::GetData<Stats>("stats"), std::nullopt);
        EXPECT_EQ(warnings_.size(), 1u) << "a second read is quiet";
    }
}

TEST_F(CorvaneHelperTest, FailedFlushIsLogged)
{
    prefs_.SetFlushFails(true);
    CorvaneHelper::SetData("g", Game{1, true});
    CorvaneHelper::SaveData();
    ASSERT_EQ(warnings_.size(), 1u);
    // A failed flush costs the durable copy, not the value in memory.
    EXPECT_EQ(CorvaneHelper::GetData<Game>("g"), (Game{1, true}));
}

TEST(CorvaneHelperWithoutStore, AnswersAbsentAndDoesNotCrash)
{
    engine::Services empty;
    engine::ServicesScope scope(empty);
    // With no store the value is dropped, so the read below finds nothing.
    CorvaneHelper::SetData("g", Game{1, true});
    CorvaneHelper::SaveData();
    EXPECT_EQ(CorvaneHelper::GetData<Game>("g"), std::nullopt);
}

} // namespace
