/*
 * Checks where a game's deal comes from: text files with one deal of 52 card numbers on each line,
 * loaded into tables by the Initialize routine, one table per frame. The draws then pick by play
 * count, monthly code or date, and fall back to a shuffle when a table has nothing to give. Tables
 * and random generator belong to SolutionHelper and not to an object, so a test first writes its
 * files, then calls Load, and only then draws. Deals are told apart by rotation: Rotated(k) starts
 * at card k, so a result names the line it came from.
 */
#include "GameTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/helpers/LooseFiles.h"
#include "game/helpers/SolutionHelper.h"
#include "game/rules/KlondikeTable.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Rotated(1) is 1, 2, ... 51, 0. Each k from 0 to 51 gives a different valid deal; 52 would repeat
// 0.
std::vector<int> Rotated(int k)
{
    std::vector<int> deal(52);
    for (int i = 0; i < 52; ++i)
        deal[i] = (i + k) % 52;
    return deal;
}

std::string LineOf(const std::vector<int>& deal)
{
    std::string line;
    for (size_t i = 0; i < deal.size(); ++i)
        line += (i ? "," : "") + std::to_string(deal[i]);
    return line;
}

// The size is tested first because this form of is_permutation reads as many elements from the
// second range as the first one has, and there are only 52.
bool IsPermutationOfAllCards(const std::vector<int>& deal)
{
    std::vector<int> all(52);
    std::iota(all.begin(), all.end(), 0);
    return deal.size() == 52 && std::is_permutation(deal.begin(), deal.end(), all.begin());
}

class SolutionHelperTest : public GameServicesTest {
protected:
    SolutionHelperTest()
    {
        // The process id keeps test programs that run side by side apart, and the counter does so
        // for tests within one program.
        static std::atomic<int> counter{0};
        root =
            fs::temp_directory_path() / ("game-deals-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a folder left by an earlier run may bear the same name.
        fs::remove_all(root);
        fs::create_directories(root / "files");
        fs::create_directories(root / "shipped");
        services.persistentDataPath = root / "files";
        services.streamingAssetsPath = root / "shipped";
    }
    ~SolutionHelperTest() override
    {
        std::error_code error;
        // The form with an error code does not throw on a failed removal, which in a destructor
        // would end the program.
        fs::remove_all(root, error);
    }

    static void Write(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read by the next.
        std::ofstream(file, std::ios::binary) << text;
    }
    void Ship(std::string_view relative, const std::string& text)
    {
        Write(root / "shipped" / std::string(relative), text);
    }
    void Download(std::string_view relative, const std::string& text)
    {
        Write(root / "files" / std::string(relative), text);
    }
    void ShipLines(std::string_view relative, const std::vector<int>& rotations)
    {
        std::string text;
        for (int k : rotations)
            text += LineOf(Rotated(k)) + "\n";
        Ship(relative, text);
    }

    // Runs the loading routine to its end; returns the frames it took.
    int Load()
    {
        // Starting again replaces the tables of an earlier load, including entries already drawn.
        // The limit of 100 frames turns a routine that hangs into a failure.
        engine::RoutineHandle handle = engine.Routines().Start(SolutionHelper::Initialize());
        int frames = 0;
        while (handle.IsRunning() && frames < 100) {
            engine.Step(1.0 / 60);
            engine.EndFrame();
            ++frames;
        }
        EXPECT_FALSE(handle.IsRunning());
        return frames;
    }

    fs::path root;
    engine::Engine engine;
};

TEST_F(SolutionHelperTest, ARisingLineGivesSlotITheCardI)
{
    std::vector<int> rising = Rotated(0);
    EXPECT_EQ(SolutionHelper::SplitLevelSolution(LineOf(rising)), rising);
    // A carriage return or blanks at the end of the line do not disturb the last number.
    EXPECT_EQ(SolutionHelper::SplitLevelSolution(LineOf(rising) + "\r"), rising);
    EXPECT_EQ(SolutionHelper::SplitLevelSolution(LineOf(rising) + " \t"), rising);

    // The tableau takes 28 of the 52 cards, so slots 0 to 23 are the stock, with 23 on top. The
    // last slot, 51, is the single card of the first pile.
    KlondikeTable table = KlondikeTable::Deal(SolutionHelper::SplitLevelSolution(LineOf(rising)));
    EXPECT_EQ(table.stacks[KlondikeStacks::kStock].front().card, 0); // the spade ace at the bottom
    EXPECT_EQ(table.TopCard(KlondikeStacks::kStock), 23);            // the heart jack on top
    EXPECT_EQ(table.TopCard(KlondikeStacks::kFirstTableau), 51);     // the diamond king
}

TEST_F(SolutionHelperTest, PiecesThatAreNotIntegersReadZero)
{
    // Blanks around a number and one sign are accepted. "x", the empty piece, the number too large
    // for an int, "+-2" and "5 5" each read 0, and none of them shifts the pieces after it.
    EXPECT_EQ(SolutionHelper::SplitLevelSolution(" 3, +4 ,-1,x,,99999999999,7,+-2,5 5"),
              (std::vector<int>{3, 4, -1, 0, 0, 0, 7, 0, 0}));
    // A comma at the end opens one more, empty piece.
    EXPECT_EQ(SolutionHelper::SplitLevelSolution("1,2,"), (std::vector<int>{1, 2, 0}));
}

TEST_F(SolutionHelperTest, AnAbsentOrBlankLineGivesAFreshShuffle)
{
    EXPECT_TRUE(IsPermutationOfAllCards(SolutionHelper::SplitLevelSolution(std::nullopt)));
    EXPECT_TRUE(IsPermutationOfAllCards(SolutionHelper::SplitLevelSolution("")));
    EXPECT_TRUE(IsPermutationOfAllCards(SolutionHelper::SplitLevelSolution("  \r")));

    // The same seed repeats the same shuffle, while the next draw from it differs.
    SolutionHelper::SeedRandom(7);
    std::vector<int> first = SolutionHelper::RandomSolution();
    SolutionHelper::SeedRandom(7);
    EXPECT_EQ(SolutionHelper::RandomSolution(), first);
    EXPECT_NE(SolutionHelper::RandomSolution(), first);
}

TEST_F(SolutionHelperTest, ShufflesPutEveryCardEverywhereEvenly)
{
    // Where the spade ace lands over 52000 shuffles: 1000 expected per slot.
    std::vector<int> landed(52, 0);
    // The count for one slot has a standard deviation of about 31, so the bounds of 150 either way
    // are nearly five of them: wide enough for chance, narrow enough to catch a biased shuffle.
    for (int i = 0; i < 52000; ++i) {
        std::vector<int> deal = SolutionHelper::RandomSolution();
        landed[std::find(deal.begin(), deal.end(), 0) - deal.begin()] += 1;
    }
    for (int slot = 0; slot < 52; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_GT(landed[slot], 850);
        EXPECT_LT(landed[slot], 1150);
    }
}

TEST_F(SolutionHelperTest, DealFilesSplitIntoLines)
{
    using Lines = std::vector<std::string>;
    // All three kinds of line end count, "\r\n" as one. A break at the end of the text adds no
    // entry, but an empty line in between stays as one, so entry numbers match the lines.
    EXPECT_EQ(SolutionHelper::SplitLines("a\nb"), (Lines{"a", "b"}));
    EXPECT_EQ(SolutionHelper::SplitLines("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(SolutionHelper::SplitLines("a\rb\r"), (Lines{"a", "b"}));
    // The byte order mark is dropped. The literal is in two parts because "a" is a hex digit and
    // would otherwise be read into the last escape.
    EXPECT_EQ(SolutionHelper::SplitLines("\xEF\xBB\xBF"
                                         "a\n\nb"),
              (Lines{"a", "", "b"}));
    // Blanks are kept at this stage; reading the numbers deals with them.
    EXPECT_EQ(SolutionHelper::SplitLines("a \r\n"), (Lines{"a "}));
    EXPECT_EQ(SolutionHelper::SplitLines(""), Lines{});
    EXPECT_EQ(SolutionHelper::SplitLines("\n"), (Lines{""}));
}

TEST_F(SolutionHelperTest, TutorialDealsComeFirstByPlayCount)
{
    ShipLines(SolutionHelper::kTutorialFile, {1, 2, 3});
    ShipLines(SolutionHelper::kWinningFile, {10, 11});
    Load();
    GameData& data = GameData::Get();

    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        // The play count is the index of the tutorial line, so the same count gives the same deal
        // from both calls, however often they are asked.
        data.PlayCount = n;
        EXPECT_EQ(SolutionHelper::LevelSolutionWithTutorial(), Rotated(n + 1));
        EXPECT_EQ(SolutionHelper::LevelRandomSolution(), Rotated(n + 1));
    }
    EXPECT_TRUE(SolutionHelper::HasSolution()); // tutorial deals take nothing from the winnable table

    // One past the last tutorial line the two calls part: the first draws from the winnable table,
    // the second shuffles.
    data.PlayCount = 3;
    std::vector<int> winnable = SolutionHelper::LevelSolutionWithTutorial();
    EXPECT_TRUE(winnable == Rotated(10) || winnable == Rotated(11));
    std::vector<int> random = SolutionHelper::LevelRandomSolution();
    EXPECT_TRUE(IsPermutationOfAllCards(random));
    EXPECT_TRUE(random != Rotated(10) && random != Rotated(11) && random != Rotated(1));
}

TEST_F(SolutionHelperTest, EachEntryIsHeldInOneByteACard)
{
    ShipLines(SolutionHelper::kTutorialFile, {1, 2, 3});
    // The empty line in the middle is an entry of its own, which makes three here and six with the
    // tutorial, 312 bytes in all.
    Ship(SolutionHelper::kWinningFile, LineOf(Rotated(51)) + "\n\n" + LineOf(Rotated(7)) + "\n");
    Load();
    EXPECT_EQ(SolutionHelper::TableBytes(), 6 * 52) << "three tutorial deals, two winnable ones and a blank entry";
    // The last tutorial line, read back from its bytes as the same 52 numbers.
    GameData::Get().PlayCount = 2;
    EXPECT_EQ(SolutionHelper::LevelRandomSolution(), Rotated(3));
    GameData::Get().PlayCount = 3;
    // A set, because the order in which the winnable entries are drawn is not fixed.
    std::set<std::vector<int>> drawn;
    int shuffles = 0;
    for (int i = 0; i < 3; ++i) {
        std::vector<int> deal = SolutionHelper::LevelSolutionWithTutorial();
        if (deal == Rotated(51) || deal == Rotated(7))
            drawn.insert(deal);
        else
            shuffles += IsPermutationOfAllCards(deal) ? 1 : 100;
    }
    EXPECT_EQ(drawn, (std::set<std::vector<int>>{Rotated(51), Rotated(7)}));
    EXPECT_EQ(shuffles, 1) << "the blank entry deals one shuffle";
    EXPECT_FALSE(SolutionHelper::HasSolution());
}

TEST_F(SolutionHelperTest, WinnableDealsNeverRepeatAndRunOutIntoShuffles)
{
    // There is no tutorial file, so every draw goes to the winnable table whatever the play count
    // is.
    ShipLines(SolutionHelper::kWinningFile, {10, 11, 12, 13, 14});
    Load();
    std::set<std::vector<int>> dealt;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(SolutionHelper::HasSolution());
        dealt.insert(SolutionHelper::LevelSolutionWithTutorial());
    }
    // Five draws leave five different deals, so none came twice and none was a shuffle.
    EXPECT_EQ(dealt, (std::set<std::vector<int>>{Rotated(10), Rotated(11), Rotated(12), Rotated(13), Rotated(14)}));
    EXPECT_FALSE(SolutionHelper::HasSolution());

    // Loading has logged the missing files; from here only the draw from the empty table counts.
    logLines.clear();
    std::vector<int> afterwards = SolutionHelper::LevelSolutionWithTutorial();
    EXPECT_TRUE(IsPermutationOfAllCards(afterwards));
    EXPECT_EQ(dealt.count(afterwards), 0u);
    EXPECT_EQ(LogLinesContaining("drawn empty"), 1);

    // The next start loads the whole table again.
    Load();
    EXPECT_TRUE(SolutionHelper::HasSolution());
}

TEST_F(SolutionHelperTest, ABlankWinnableEntryDealsAShuffle)
{
    // A line of blanks is still an entry: the table counts as filled until it is drawn, and the
    // draw then yields a shuffle.
    Ship(SolutionHelper::kWinningFile, "   \r\n");
    Load();
    ASSERT_TRUE(SolutionHelper::HasSolution());
    EXPECT_TRUE(IsPermutationOfAllCards(SolutionHelper::LevelSolutionWithTutorial()));
    EXPECT_FALSE(SolutionHelper::HasSolution());
}

TEST_F(SolutionHelperTest, MonthlyCodesChooseTheirTable)
{
    ShipLines(SolutionHelper::kMonthlyEasyFile, {20});
    ShipLines(SolutionHelper::kMonthlyNormalFile, {21, 22});
    ShipLines(SolutionHelper::kMonthlyHardFile, {23});
    Load();

    // Codes 1 and 2 share the normal table, which has two lines so that both are served. The calls
    // may give them in either order, hence the set.
    std::set<std::vector<int>> normal = {SolutionHelper::LevelSolutionWithMonthly(1),
                                         SolutionHelper::LevelSolutionWithMonthly(2)};
    EXPECT_EQ(normal, (std::set<std::vector<int>>{Rotated(21), Rotated(22)}));
    // The easy and hard tables hold one line each, so a wrong choice of table would show as
    // another rotation.
    EXPECT_EQ(SolutionHelper::LevelSolutionWithMonthly(0), Rotated(20));
    EXPECT_EQ(SolutionHelper::LevelSolutionWithMonthly(3), Rotated(23));
    // Every table is used up now: codes 7 (normal) and 0 (easy) get shuffles.
    EXPECT_TRUE(IsPermutationOfAllCards(SolutionHelper::LevelSolutionWithMonthly(7)));
    EXPECT_TRUE(IsPermutationOfAllCards(SolutionHelper::LevelSolutionWithMonthly(0)));
}

TEST_F(SolutionHelperTest, TheDealOfTheDayCyclesFromNewYear2017)
{
    // Entry k is a whole deal whose first two cards name k.
    auto numbered = [](int k) {
        int first = k / 51, second = k % 51 >= first ? k % 51 + 1 : k % 51;
        std::vector<int> deal = {first, second};
        for (int card = 0; card < 52; ++card)
            if (card != first && card != second)
                deal.push_back(card);
        return deal;
    };
    std::string daily;
    for (int k = 0; k < 365; ++k)
        daily += LineOf(numbered(k)) + "\n";
    Ship(SolutionHelper::kDailyFile, daily);
    Load();
    auto entryOf = [](int64_t date) {
        // Stays -1 if the callback is never called, which no expected entry matches.
        int entry = -1;
        SolutionHelper::AppendDailyChallenge(date, [&](const std::vector<int>& deal) {
            // Undoes the numbering: cards 2 and 4 give 2 * 51 + 3 = 105.
            entry = deal.at(0) * 51 + (deal.at(1) > deal.at(0) ? deal.at(1) - 1 : deal.at(1));
        });
        return entry;
    };

    EXPECT_EQ(entryOf(DateTicks::FromDate(2017, 1, 1)), 0);
    EXPECT_EQ(entryOf(DateTicks::FromDate(2017, 1, 2)), 1);
    // The time of day does not count; the last second of a day still gives that day's entry.
    EXPECT_EQ(entryOf(DateTicks::FromDate(2017, 1, 2, 23, 59, 59)), 1);
    // 2017 has 365 days, so its last day is entry 364 and New Year 2018 wraps round to 0.
    EXPECT_EQ(entryOf(DateTicks::FromDate(2017, 12, 31)), 364);
    EXPECT_EQ(entryOf(DateTicks::FromDate(2018, 1, 1)), 0);
    EXPECT_EQ(entryOf(DateTicks::FromDate(2018, 1, 3)), 2);
    // Before the first day: the first entry.
    EXPECT_EQ(entryOf(DateTicks::FromDate(2016, 12, 31)), 0);
    EXPECT_EQ(entryOf(DateTicks::FromDate(2000, 6, 1)), 0);

    // Each call above has logged too, so the list is emptied to count the lines of a single call.
    logLines.clear();
    EXPECT_EQ(entryOf(DateTicks::FromDate(2017, 1, 2)), 1);
    // The log gives the number of entries, then the index chosen for the date.
    EXPECT_EQ(LogLinesContaining("每日挑战总数据：365"), 1);
    EXPECT_EQ(LogLinesContaining("每日挑战index：1"), 1);
}

TEST_F(SolutionHelperTest, WithoutACallbackTheDayOnlyLogsTheCount)
{
    ShipLines(SolutionHelper::kDailyFile, {1, 2});
    Load();
    // Drops the lines about the tables that were not found, as the total is checked below.
    logLines.clear();
    SolutionHelper::AppendDailyChallenge(DateTicks::FromDate(2024, 3, 20), nullptr);
    EXPECT_EQ(LogLinesContaining("每日挑战总数据：2"), 1);
    EXPECT_EQ(LogLinesContaining("每日挑战index"), 0);
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(SolutionHelperTest, AnEmptyDailyTableStillGivesEachDayOneDeal)
{
    // Without any file each table is empty.
    Load();
    auto dealOf = [](int64_t date) {
        std::vector<int> got;
        SolutionHelper::AppendDailyChallenge(date, [&](const std::vector<int>& deal) { got = deal; });
        return got;
    };
    std::vector<int> today = dealOf(DateTicks::FromDate(2024, 3, 20));
    EXPECT_TRUE(IsPermutationOfAllCards(today));
    // A later hour of the same day gives the same shuffle again, so the deal depends on the date
    // and not on how many were drawn before.
    EXPECT_EQ(dealOf(DateTicks::FromDate(2024, 3, 20, 18)), today);
    EXPECT_NE(dealOf(DateTicks::FromDate(2024, 3, 21)), today);
}

TEST_F(SolutionHelperTest, MissingFilesLeaveEmptyTablesAndOneLogLineEach)
{
    // One of the six files exists, which leaves five to be reported.
    ShipLines(SolutionHelper::kTutorialFile, {5});
    logLines.clear();
    int frames = Load();
    EXPECT_GE(frames, 6); // one table per frame
    EXPECT_EQ(LogLinesContaining("not found"), 5);
    EXPECT_FALSE(SolutionHelper::HasSolution());
    EXPECT_EQ(SolutionHelper::LevelRandomSolution(), Rotated(5));
}

TEST_F(SolutionHelperTest, TablesReadAheadAreCheckedOnTheWorkerAndTakenWithTheirWarningsByInitialize)
{
    std::vector<int> repeated = Rotated(0);
    // Card 8 now stands in two slots and card 7 in none, while the length is still right.
    repeated[7] = repeated[8];
    Ship(SolutionHelper::kTutorialFile, LineOf(repeated) + "\n" + LineOf(Rotated(3)) + "\n");
    Ship(SolutionHelper::kWinningFile, LineOf(Rotated(6)) + "\n");
    logLines.clear();
    SolutionHelper::ReadAhead();
    // What was read ahead is what Initialize takes, even after the files change.
    Ship(SolutionHelper::kTutorialFile, LineOf(Rotated(9)) + "\n");
    fs::remove(root / "shipped" / std::string(SolutionHelper::kWinningFile));
    EXPECT_EQ(LogLinesContaining("deal table"), 0) << "nothing is logged from the worker";
    int frames = Load();
    EXPECT_GE(frames, 6) << "still one table per frame";
    EXPECT_EQ(LogLinesContaining("bad deal line"), 1);
    // Tutorial and winnable tables were both read in time, which leaves four of the six; the
    // winnable file's later removal is not reported.
    EXPECT_EQ(LogLinesContaining("not found"), 4);

    GameData& data = GameData::Get();
    data.PlayCount = 0;
    EXPECT_EQ(SolutionHelper::LevelRandomSolution(), Rotated(3)) << "the bad line was left out";
    ASSERT_TRUE(SolutionHelper::HasSolution()) << "the winnable table as it was read, though its file is gone";
    // With the bad line gone the tutorial holds one deal, so the second game already draws a
    // winnable one.
    data.PlayCount = 1;
    EXPECT_EQ(SolutionHelper::LevelSolutionWithTutorial(), Rotated(6));
}

TEST_F(SolutionHelperTest, BadDealLinesAreSkippedWithOneLogLinePerFile)
{
    // Five ways for a line to be bad: a card twice, a number above 51, one below 0, a card too few
    // and a card too many.
    std::vector<int> repeated = Rotated(0);
    repeated[7] = repeated[8];
    std::vector<int> outOfRange = Rotated(0);
    outOfRange[51] = 52;
    std::vector<int> negative = Rotated(0);
    negative[0] = -1;
    std::vector<int> short51 = Rotated(0);
    short51.pop_back();
    std::vector<int> long53 = Rotated(0);
    long53.push_back(0);
    std::string bad = LineOf(repeated) + "\n" + LineOf(outOfRange) + "\n" + LineOf(negative) + "\n" + LineOf(short51) +
                      "\n" + LineOf(long53) + "\n";

    // The bad lines stand before and between the good ones, so a skipped line must not leave a gap
    // in the numbering.
    Ship(SolutionHelper::kTutorialFile,
         LineOf(repeated) + "\n" + LineOf(Rotated(1)) + "\n" + LineOf(short51) + "\n" + LineOf(Rotated(2)) + "\n");
    Ship(SolutionHelper::kWinningFile, bad);
    Ship(SolutionHelper::kDailyFile, bad);
    Ship(SolutionHelper::kMonthlyEasyFile, bad + LineOf(Rotated(4)) + "\n");
    logLines.clear();
    Load();
    // The count goes by file: five bad lines in the winnable file make one log line, as two do in
    // the tutorial.
    EXPECT_EQ(LogLinesContaining("bad deal line"), 4) << "one line for each file that has bad lines";

    GameData& data = GameData::Get();
    data.PlayCount = 0;
    EXPECT_EQ(SolutionHelper::LevelRandomSolution(), Rotated(1)) << "good lines keep their order";
    data.PlayCount = 1;
    EXPECT_EQ(SolutionHelper::LevelRandomSolution(), Rotated(2));
    // The tutorial is down to two deals, so this count is past its end and the draw goes to the
    // empty winnable table.
    data.PlayCount = 2;
    EXPECT_FALSE(SolutionHelper::HasSolution()) << "a table of bad lines holds nothing to deal";
    EXPECT_TRUE(IsPermutationOfAllCards(SolutionHelper::LevelSolutionWithTutorial()));
    EXPECT_EQ(SolutionHelper::LevelSolutionWithMonthly(0), Rotated(4));
    // The single good easy line was taken by the call before, so this one is a shuffle.
    EXPECT_TRUE(IsPermutationOfAllCards(SolutionHelper::LevelSolutionWithMonthly(0)));
    // An empty daily table still calls back with a full deal; without a call the list would stay
    // empty and fail below.
    std::vector<int> daily;
    SolutionHelper::AppendDailyChallenge(DateTicks::FromDate(2024, 3, 20),
                                         [&](const std::vector<int>& deal) { daily = deal; });
    EXPECT_TRUE(IsPermutationOfAllCards(daily));
}

TEST_F(SolutionHelperTest, ADownloadedCopyWinsOverTheShippedOne)
{
    ShipLines(SolutionHelper::kTutorialFile, {1});
    ShipLines(SolutionHelper::kMonthlyHardFile, {2});
    // Only this file has a downloaded copy, so the tutorial must still come from the shipped
    // folder: the choice is made file by file.
    Download(SolutionHelper::kMonthlyHardFile, LineOf(Rotated(3)) + "\n");
    Load();
    EXPECT_EQ(SolutionHelper::LevelRandomSolution(), Rotated(1));
    EXPECT_EQ(SolutionHelper::LevelSolutionWithMonthly(3), Rotated(3));
}

TEST_F(SolutionHelperTest, LooseFilesStayInsideTheirFolders)
{
    // The file lies in the parent of both content folders, so "../" leads to it from either one.
    Write(root / "secret.csv", "x");
    Ship("inside.csv", "y");
    Ship("folder/a.csv", "z");
    EXPECT_FALSE(LooseFiles::Read("../secret.csv"));
    // A full path is refused even though it names a file that exists.
    EXPECT_FALSE(LooseFiles::Read((root / "secret.csv").string()));
    // The folder exists but has no bytes to read.
    EXPECT_FALSE(LooseFiles::Read("folder"));
    // Fatal, because the next line looks into the result.
    ASSERT_TRUE(LooseFiles::Read("inside.csv"));
    EXPECT_EQ(LooseFiles::Read("inside.csv")->size(), 1u);

    // With no shipped folder set, the name is not found at all rather than being looked up
    // somewhere else.
    services.streamingAssetsPath.clear();
    EXPECT_FALSE(LooseFiles::Read("inside.csv"));
}

} // namespace
