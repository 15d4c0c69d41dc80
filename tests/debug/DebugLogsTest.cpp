/*
 * Feeds DebugLogs short runs of messages and reads back what it kept. Add splits a leading group
 * tag from the text, then either rewrites the kept record of that group or appends a new one,
 * dropping the oldest past the cap. Records() gives the result oldest first, and Filter picks from
 * it by level and text without changing the order. Every test that stores messages builds its own
 * DebugLogs, so none depends on another.
 */
#include "debug/DebugLogs.h"

#include <gtest/gtest.h>

using engine::LogKind;

namespace {

// Copies the texts out of the records pointed to, so whole lists can be compared and printed on
// failure.
std::vector<std::string> Texts(const std::vector<const DebugInfo*>& shown)
{
    std::vector<std::string> out;
    for (const DebugInfo* info : shown)
        out.push_back(info->condition);
    return out;
}

} // namespace

TEST(DebugLogs, AGroupTagIsSplitOffUpToTheFirstClosingBracket)
{
    struct Case {
        std::string message;
        bool grouped;
        std::string group, text;
    };
    // The group keeps its brackets, and an empty name still counts as a group. The tag must start
    // at the very first character, so a leading space makes the message ungrouped.
    const Case cases[] = {
        {"<group=net>retry 2", true, "<group=net>", "retry 2"},
        {"<group=a>b>c", true, "<group=a>", "b>c"},
        {"<group=>", true, "<group=>", ""},
        {"<group=open", false, "", ""},
        {" <group=x>late", false, "", ""},
        {"<color=red>[Analytics]</color>", false, "", ""},
        {"plain", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string group, text;
        EXPECT_EQ(DebugLogs::SplitGroup(c.message, group, text), c.grouped) << c.message;
        // The two outputs are checked only after a successful split; nothing is expected of them
        // otherwise.
        if (c.grouped) {
            EXPECT_EQ(group, c.group) << c.message;
            EXPECT_EQ(text, c.text) << c.message;
        }
    }
}

TEST(DebugLogs, AMessageOfAKeptGroupReplacesThatRecordsTextInPlace)
{
    DebugLogs logs(10);
    logs.Add(LogKind::Message, "<group=dl>downloading 10%", "first", 1);
    logs.Add(LogKind::Warning, "between", "", 2);
    logs.Add(LogKind::Message, "<group=dl>downloading 90%", "second", 3);
    // Three messages but two records: the third shares the group of the first and overwrites its
    // text and stack trace. The record keeps its place at the front, ahead of "between", although
    // it was updated last.
    ASSERT_EQ(logs.Records().size(), 2u);
    const DebugInfo& grouped = logs.Records().front();
    EXPECT_EQ(grouped.group, "<group=dl>");
    EXPECT_EQ(grouped.condition, "downloading 90%");
    EXPECT_EQ(grouped.stackTrace, "second");
    EXPECT_EQ(logs.Records().back().condition, "between");
}

TEST(DebugLogs, UngroupedMessagesGetAFreshGuidEachAndNeverMerge)
{
    DebugLogs logs(10);
    logs.Add(LogKind::Message, "same", "", 1);
    logs.Add(LogKind::Message, "same", "", 1);
    ASSERT_EQ(logs.Records().size(), 2u);
    const std::string& a = logs.Records().front().group;
    const std::string& b = logs.Records().back().group;
    EXPECT_NE(a, b);
    // The usual text form of a GUID is 8-4-4-4-12 digits with four dashes, 36 characters in all.
    // The first dash is at index 8 and the last at 23.
    EXPECT_EQ(a.size(), 36u);
    EXPECT_EQ(a[8], '-');
    EXPECT_EQ(a[23], '-');
}

TEST(DebugLogs, TheFontOverrideNoticeIsIgnoredAsTextOrAsStackTrace)
{
    DebugLogs logs(10);
    EXPECT_FALSE(logs.Add(LogKind::Warning, DebugLogs::kIgnoredMessage, "", 1));
    EXPECT_FALSE(logs.Add(LogKind::Warning, "x", DebugLogs::kIgnoredMessage, 1));
    // The whole string has to match, so one added space is enough for the message to be kept. It
    // is the single record counted below.
    EXPECT_TRUE(logs.Add(LogKind::Warning, std::string(DebugLogs::kIgnoredMessage) + " ", "", 1));
    EXPECT_EQ(logs.Records().size(), 1u);
}

TEST(DebugLogs, PastTheCapTheOldestGoAndTheirGroupsWithThem)
{
    DebugLogs logs(1000);
    logs.Add(LogKind::Message, "<group=early>first", "", 0);
    // With the grouped one, 10,001 messages meet a cap of 1000, so 9000 to 9999 remain and the
    // group's record is long gone.
    for (int i = 0; i < 10'000; ++i)
        logs.Add(LogKind::Message, "flood " + std::to_string(i), "", 0);
    ASSERT_EQ(logs.Records().size(), 1000u);
    EXPECT_EQ(logs.Records().front().condition, "flood 9000");
    EXPECT_EQ(logs.Records().back().condition, "flood 9999");
    // The dropped group starts a new record at the end instead of touching a stale one.
    logs.Add(LogKind::Message, "<group=early>again", "", 0);
    EXPECT_EQ(logs.Records().size(), 1000u);
    EXPECT_EQ(logs.Records().back().condition, "again");
    // The new record pushed out "flood 9000", so the cap holds here too.
    EXPECT_EQ(logs.Records().front().condition, "flood 9001");
}

TEST(DebugLogs, TheLevelAndTextFiltersPickFromAKnownSet)
{
    DebugLogs logs(100);
    logs.Add(LogKind::Error, "[Assetbundle] missing dk.png", "", 0);
    logs.Add(LogKind::Assertion, "assert held", "", 0);
    logs.Add(LogKind::Warning, "[Analytics][LogEvent] play_solitaire,3", "", 0);
    logs.Add(LogKind::Message, "[Analytics] ready", "", 0);
    logs.Add(LogKind::Exception, "thrown [Assetbundle]", "", 0);
    struct Case {
        int level;
        std::string text;
        std::vector<std::string> shown;
    };
    // Level 0 shows every kind, 1 drops plain messages and assertions, 2 drops warnings too, and
    // an unknown level such as 7 shows nothing. The text may stand anywhere in the message but its
    // case must match, and a record has to pass both filters.
    const Case cases[] = {
        {0,
         "",
         {"[Assetbundle] missing dk.png", "assert held", "[Analytics][LogEvent] play_solitaire,3", "[Analytics] ready",
          "thrown [Assetbundle]"}},
        {1, "", {"[Assetbundle] missing dk.png", "[Analytics][LogEvent] play_solitaire,3", "thrown [Assetbundle]"}},
        {2, "", {"[Assetbundle] missing dk.png", "thrown [Assetbundle]"}},
        {0, "[Analytics]", {"[Analytics][LogEvent] play_solitaire,3", "[Analytics] ready"}},
        {1, "[Analytics]", {"[Analytics][LogEvent] play_solitaire,3"}},
        {2, "[Assetbundle]", {"[Assetbundle] missing dk.png", "thrown [Assetbundle]"}},
        {2, "[Analytics]", {}},
        {0, "analytics", {}},
        {7, "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(logs.Filter(c.level, c.text)), c.shown) << "level " << c.level << " text " << c.text;
}
