// The monthly event's definition files, read as the game reads them: each
// bad piece, member or line is left out on its own.
#include "game/helpers/MonthlyDefinitions.h"
#include "framework/Localization/LocalizationHelper.h"
#include "framework/Localization/SystemLanguage.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// One hour in ticks of 100 nanoseconds, so the 5'000'000 added in a date case below is half a
// second.
constexpr int64_t kHour = 36'000'000'000LL;

// Builds an expected tick count without going through the parser: days since 1 January of year 1,
// which itself counts as 0, then hours and minutes. The minutes are multiplied before the division
// by 60, and kHour divides by 60 exactly, so nothing is lost to rounding.
int64_t Ticks(int y, unsigned m, unsigned d, int hour = 0, int minute = 0)
{
    using namespace std::chrono;
    auto days = (sys_days{year{y} / month{m} / day{d}} - sys_days{year{1} / January / 1}).count();
    return days * 24 * kHour + hour * kHour + minute * kHour / 60;
}

TEST(MonthlyDefinitions, PuzzleTotalsKeepThePositiveIntegersInOrder)
{
    // A piece must be a positive integer as a whole. Reading only the leading digits would turn
    // "6.5" into 6 and "1e3" into 1, and both must vanish instead. A number too big for an int is
    // dropped too, not clamped, and the 4 after it is still read.
    struct Case {
        const char* text;
        std::vector<int> totals;
    } cases[] = {
        {"3,4,0,-2,5", {3, 4, 5}}, {"4,6,8\n", {4, 6, 8}},          {" 4 , 6 ,8 ", {4, 6, 8}},
        {"4,six,8", {4, 8}},       {"4,6.5,1e3,8", {4, 8}},         {"", {}},
        {"\x01\xff,\x80", {}},     {"99999999999999999999,4", {4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonthlyDefinitions::ParsePuzzleTotals(c.text), c.totals) << c.text;
}

TEST(MonthlyDefinitions, PuzzleStylesKeepOnlyMembersOfSideTimesSideIntegerCodes)
{
    // Member "2" fits with four codes. "4" is no string, "x" is no number, and "-1" is refused
    // although its square would match its single code. "1 " is read as side 1, which is free
    // because the codes of "1" are not integers.
    auto styles = MonthlyDefinitions::ParsePuzzleStyles(
        R"({"2": "0,1,2,3", "3": "0,0,0,1,1,1,3,3", "1": "x", "4": 7, "x": "1", "-1": "1", "1 ": "3"})");
    ASSERT_TRUE(styles);
    EXPECT_EQ(styles->size(), 2u);
    EXPECT_EQ(styles->at(2), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(styles->at(1), (std::vector<int>{3}));
    EXPECT_FALSE(styles->contains(3)) << "eight codes for nine pieces";
    // Text that is not a whole JSON object gives no result at all, which a caller can tell apart
    // from an object whose members were all dropped.
    EXPECT_FALSE(MonthlyDefinitions::ParsePuzzleStyles("[1,2]"));
    EXPECT_FALSE(MonthlyDefinitions::ParsePuzzleStyles("{\"2\": \"0,1"));
    EXPECT_FALSE(MonthlyDefinitions::ParsePuzzleStyles("\x89PNG\r\n"));
}

TEST(MonthlyDefinitions, EventDatesAreIsoWhateverTheCultureAndZonelessMeansUniversal)
{
    const int64_t twoHoursAhead = 2 * kHour;
    // An expected value is the universal time plus the device's two hours. For "10:30:00-0530" the
    // universal time is 10:30 + 5:30 = 16:00, so the device shows 18:00. With "+02:00" the two
    // shifts cancel and 10:30 stays.
    struct Case {
        const char* text;
        std::optional<int64_t> local;
    } cases[] = {
        // A bare date is midnight universal time, so 02:00 on a device two hours ahead.
        {"2024-05-01", Ticks(2024, 5, 1, 2)},
        {"2024-05-01T10:30", Ticks(2024, 5, 1, 12, 30)},
        {"2024-05-01T10:30:00Z", Ticks(2024, 5, 1, 12, 30)},
        {"2024-05-01T10:30:00+02:00", Ticks(2024, 5, 1, 10, 30)},
        {"2024-05-01T10:30:00-0530", Ticks(2024, 5, 1, 18, 0)},
        {"2024-05-01 10:30:00.5", Ticks(2024, 5, 1, 12, 30) + 5'000'000},
        {"2024-02-29", Ticks(2024, 2, 29, 2)},
        // The culture-dependent forms are not read at all, rather than read as the wrong month.
        {"05/01/2024", std::nullopt},
        {"01.05.2024", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-05-01T25:00", std::nullopt},
        {"2024-05-01T10:30+", std::nullopt},
        {"2024-5-1", std::nullopt},
        {"", std::nullopt},
    };
    // The shape alone is not enough: 29 February is accepted for 2024 and refused for 2023. Month
    // and day need two digits, and a sign needs an offset after it.
    for (const Case& c : cases)
        EXPECT_EQ(MonthlyDefinitions::ParseEventDate(c.text, twoHoursAhead), c.local) << c.text;
}

TEST(MonthlyDefinitions, TheEventListSkipsItsHeaderAndEveryBadLine)
{
    // Each refused line breaks one rule: too few fields, an end before its start, dates that are
    // not ISO, an identifier with path characters, plain bytes of rubbish. A fifth field is
    // ignored. The rubbish line ends in a lone carriage return, which must count as a line end or
    // the last event would be lost with it.
    const std::string list = "identifier,style,start,limit\r\n"
                             "2025_01,style_a,2025-01-01,2025-02-01,extra\r\n"
                             "\r\n"
                             "short,style_b,2025-02-01\r\n"
                             "backwards,style_c,2025-03-01,2025-02-01\r\n"
                             "american,style_d,03/01/2025,04/01/2025\r\n"
                             "../escape,style_e,2025-03-01,2025-04-01\r\n"
                             "\x01\x02\x03,\xff\xfe,\x80\r"
                             "2025_03,style_f,2025-03-01T00:00:00Z,2025-04-01T00:00:00Z   \n";
    auto events = MonthlyDefinitions::ParseEventList(list, 0);
    ASSERT_EQ(events.size(), 2u);
    // The file gives the style second, while the config holds it last, after both times.
    EXPECT_EQ(events[0], (MonthlyActivityConfig{"2025_01", Ticks(2025, 1, 1), Ticks(2025, 2, 1), "style_a"}));
    EXPECT_EQ(events[1], (MonthlyActivityConfig{"2025_03", Ticks(2025, 3, 1), Ticks(2025, 4, 1), "style_f"}));
    // The first line is dropped whatever it holds.
    EXPECT_TRUE(MonthlyDefinitions::ParseEventList("only a header", 0).empty());
    EXPECT_TRUE(MonthlyDefinitions::ParseEventList("", 0).empty());
}

TEST(MonthlyDefinitions, EventTextsMapTheHeaderLanguagesAndDropLinesThatDoNotFit)
{
    Corvane::LocalizationHelper table;
    // Put in beforehand so that the later check can see whether old entries survive the parse.
    table.AppendLanguage("stale", {{"English", "from before"}});
    // The header fixes three fields. "style_c" splits into four, so German would get " sand and
    // sun". "style_b" is one short but has its English text and stays, while "lonely" has no text
    // at all. Bytes that are not UTF-8 drop the whole of "style_d", its good German field
    // included.
    MonthlyDefinitions::ParseEventTexts("key,English,German\n"
                                        "style_a,Spring,Frühling\n"
                                        "style_b,Summer\n"
                                        "style_c,Sea, sand and sun,Meer\n"
                                        "style_d,\xff\xfe,x\n"
                                        "lonely\n"
                                        "style_a,Spring again,Frühling wieder\n",
                                        table);
    using Corvane::SystemLanguage;
    EXPECT_FALSE(table.Has("stale")) << "the table is filled afresh";
    // The key appears twice, and the later line wins.
    EXPECT_EQ(table.GetLocalizationString("style_a", SystemLanguage::German), "Frühling wieder");
    EXPECT_EQ(table.GetLocalizationString("style_b", SystemLanguage::German), "Summer")
        << "a missing language reads English";
    EXPECT_FALSE(table.Has("style_c")) << "a comma inside a text shifts every language after it";
    EXPECT_FALSE(table.Has("style_d"));
    EXPECT_FALSE(table.Has("lonely"));
}

} // namespace
