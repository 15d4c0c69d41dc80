/*
 * Zip bundles and loose folders are written to a scratch directory, then looked up through one
 * provider to pin down which source answers a given name. Files go to disk first, then the
 * provider is made, then bundles are opened by path and display name, and Load results are
 * compared as text. Each source holds different text for the same name, so the text alone tells
 * who answered. The fixture collects log lines, which lets the tests count how often a problem is
 * reported.
 */
#include "engine/assets/BundleAssetProvider.h"
#include "engine/assets/AssetNames.h"
#include "engine/core/Log.h"

#include "ScratchDir.h"
#include "TestZip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::string Text(const std::optional<std::vector<uint8_t>>& bytes)
{
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

class BundleAssetProviderTest : public ::testing::Test {
protected:
    BundleAssetProviderTest()
    {
        // Some tests provoke log lines on purpose, so these go to the listener's vector instead of
        // the test output. The destructor turns stderr back on for the tests that follow.
        SetLogToStderr(false);
        listener = AddLogListener([this](LogKind, const std::string& line) { log.push_back(line); });
        std::filesystem::create_directories(dir / "resources");
        std::filesystem::create_directories(dir / "files");
    }
    ~BundleAssetProviderTest() override
    {
        // The listener holds `this`. It has to go before the members do, or a later log line would
        // be pushed into a destroyed vector.
        RemoveLogListener(listener);
        SetLogToStderr(true);
    }

    void Resource(const std::string& relative, const std::string& text)
    {
        // The name may hold folders: "templates/Poker.json" needs resources/templates to exist
        // before the file can be written.
        std::filesystem::create_directories((dir / "resources" / relative).parent_path());
        ScratchDir::Write(dir / "resources" / relative, text);
    }
    // The provider starts with no bundle open. Its two folders are fixed here: resources, and the
    // shipped files reached through names starting with "files/".
    BundleAssetProvider Provider()
    {
        return BundleAssetProvider(PackagedResources({dir / "resources"}), dir / "files");
    }
    int LogLinesWith(const std::string& part) const
    {
        // Counts lines, not occurrences: a line holding the part twice still adds one.
        int count = 0;
        for (const auto& line : log)
            count += line.find(part) != std::string::npos;
        return count;
    }

    ScratchDir dir;
    std::vector<std::string> log;
    int listener = 0;
};

TEST(AssetNamesTest, AShortNameFindsALongerPathEndingInItsWholeLastPart)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // The shorter name must match from a slash to the end of the longer one, ignoring case.
    // "dk.png" fits "sprites/ui/DK.png" because a slash comes before it, but not
    // "sprites/xdk.png", where an x does.
    const Case cases[] = {
        {"sprites/ui/DK.png", "dk.png", true},
        {"sprites/xdk.png", "dk.png", false},
        {"bundles/cards/ace.png", "cards/ACE.png", true},
        {"a/ace.png", "b/ace.png", false},
        {"X/ACE.PNG", "x/ace.png", true},
        {"ace", "ace", true},
        {"ace.png", "race.png", false},
        {"templates/Vertical/PlayScene.json", "Vertical/PlayScene.json", true},
        {"templates/Vertical/PlayScene.json", "Horizontal/PlayScene.json", false},
        {"sprites/dk.png", "prites/dk.png", false},
    };
    for (const Case& c : cases) {
        // Checked both ways round, since callers may pass the short name first or second.
        EXPECT_EQ(IsSameAssetName(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(IsSameAssetName(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
    EXPECT_EQ(WithoutExtension("templates/Poker.json"), "templates/Poker");
    // The dot belongs to the folder "a.b", not to the last part "c", so nothing is cut off.
    EXPECT_EQ(WithoutExtension("a.b/c"), "a.b/c");
    EXPECT_FALSE(HasExtension("Vertical/PlayScene"));
}

TEST_F(BundleAssetProviderTest, AnExactEntryWinsOverAnEarlierOneMatchingByTheNameRule)
{
    TestZip zip;
    // The order of entries matters here. The near miss comes first, the rule match second and the
    // exact name third, so a plain first-match search would return "ui" for "dk.png".
    zip.Add("sprites/xdk.png", "x");
    zip.Add("sprites/ui/DK.png", "ui");
    zip.Add("dk.png", "exact");
    zip.Add("more/dk.PNG", "later");
    zip.Save(dir / "common.assetbundle");
    auto provider = Provider();
    ASSERT_TRUE(provider.OpenBundle(dir / "common.assetbundle", "common.assetbundle"));

    EXPECT_EQ(Text(provider.Load("dk.png")), "exact");
    EXPECT_EQ(Text(provider.Load("DK.png")), "ui"); // no exact entry: the first by the rule
    EXPECT_EQ(Text(provider.Load("ui/dk.png")), "ui");
    EXPECT_EQ(Text(provider.Load("sprites/xdk.png")), "x");
    // "k.png" is only the tail of "dk.png", not a whole last part. The miss also empties
    // LastSource, which would otherwise still name the bundle of the previous hit.
    EXPECT_FALSE(provider.Load("k.png"));
    EXPECT_EQ(provider.LastSource(), "");
}

TEST_F(BundleAssetProviderTest, BundlesAreSearchedInOpeningOrderThenResourcesThenShippedFiles)
{
    TestZip first, second;
    first.Add("Audio/button.wav", "first");
    second.Add("Audio/button.wav", "second");
    second.Add("Audio/level_result.wav", "only in the second");
    first.Save(dir / "a.assetbundle");
    second.Save(dir / "b.assetbundle");
    Resource("templates/Poker.json", "resource");
    Resource("Audio/button.wav", "resource button");
    ScratchDir::Write(dir / "files" / "tutorial_levels.csv", "shipped");
    auto provider = Provider();
    // With no bundle open yet, the resource answers. The same name gives "first" below, once the
    // bundles are in front of it.
    EXPECT_EQ(Text(provider.Load("Audio/button.wav")), "resource button");
    ASSERT_TRUE(provider.OpenBundle(dir / "a.assetbundle", "a.assetbundle"));
    ASSERT_TRUE(provider.OpenBundle(dir / "b.assetbundle", "b.assetbundle"));
    EXPECT_EQ(provider.BundleNames(), (std::vector<std::string>{"a.assetbundle", "b.assetbundle"}));

    EXPECT_EQ(Text(provider.Load("Audio/button.wav")), "first");
    EXPECT_EQ(provider.LastSource(), "a.assetbundle");
    EXPECT_EQ(Text(provider.Load("level_result.wav")), "only in the second");
    // Resources are named without their extension, and by the same rule.
    EXPECT_EQ(Text(provider.Load("templates/Poker.json")), "resource");
    EXPECT_EQ(Text(provider.Load("templates/Poker")), "resource");
    EXPECT_EQ(Text(provider.Load("Poker.json")), "resource");
    EXPECT_EQ(provider.LastSource(), "resources");
    // Shipped files answer only to names with the "files/" prefix. The bare file name on the next
    // line finds nothing, although resources and bundles do accept such short names.
    EXPECT_EQ(Text(provider.Load("files/tutorial_levels.csv")), "shipped");
    EXPECT_FALSE(provider.Load("tutorial_levels.csv"));
    EXPECT_TRUE(provider.Exists("level_result.wav"));
    // The path would lead back to a file that exists, yet a name with ".." in it is refused rather
    // than resolved.
    EXPECT_FALSE(provider.Exists("files/../files/tutorial_levels.csv"));
    EXPECT_FALSE(provider.Load("/etc/passwd"));
}

TEST_F(BundleAssetProviderTest, AMissingOrDamagedBundleIsNotOpenedAndLookupsFallBack)
{
    TestZip good;
    good.Add("templates/Poker.json", "from the bundle");
    std::string whole = good.Bytes();
    // A zip is read through a record at its very end, so losing the last 10 bytes hides the
    // directory even though the entry's data is still there.
    ScratchDir::Write(dir / "truncated.assetbundle", whole.substr(0, whole.size() - 10));
    ScratchDir::Write(dir / "junk.assetbundle", std::string(4096, 'j'));
    Resource("templates/Poker.json", "fallback");
    auto provider = Provider();
    for (const char* name : {"truncated.assetbundle", "junk.assetbundle", "absent.assetbundle"}) {
        EXPECT_FALSE(provider.OpenBundle(dir / name, name)) << name;
        // Exactly one line per bundle, naming it, for an absent file as much as for a damaged one.
        EXPECT_EQ(LogLinesWith(name), 1) << name;
    }
    EXPECT_TRUE(provider.BundleNames().empty());
    EXPECT_EQ(Text(provider.Load("templates/Poker.json")), "fallback");
}

TEST_F(BundleAssetProviderTest, AnEntryThatDoesNotReadBackIsPassedOverWithOneLogLine)
{
    TestZip damaged, next;
    // Only the entry's checksum is wrong. The directory stays readable, so the bundle opens and
    // the fault shows when the entry is loaded.
    damaged.Add("sprites/dk.png", "spoilt", /*badChecksum=*/true);
    next.Add("sprites/dk.png", "whole");
    damaged.Save(dir / "damaged.assetbundle");
    next.Save(dir / "next.assetbundle");
    auto provider = Provider();
    ASSERT_TRUE(provider.OpenBundle(dir / "damaged.assetbundle", "damaged.assetbundle"));
    ASSERT_TRUE(provider.OpenBundle(dir / "next.assetbundle", "next.assetbundle"));
    EXPECT_EQ(Text(provider.Load("sprites/dk.png")), "whole");
    // The second load falls through to the next bundle again, but must not log again: the count
    // below stays at 1.
    EXPECT_EQ(Text(provider.Load("sprites/dk.png")), "whole");
    EXPECT_EQ(LogLinesWith("damaged.assetbundle:sprites/dk.png"), 1);
}

TEST_F(BundleAssetProviderTest, EntryNamesThatLeaveTheirFolderAreIgnored)
{
    TestZip zip;
    // Three of the four names climb out of their folder or are absolute, one of them with
    // backslashes. They are dropped one by one with a log line each, and the bundle still opens
    // for the fourth.
    zip.Add("../evil.txt", "up");
    zip.Add("/abs.txt", "absolute");
    zip.Add("a\\..\\..\\win.txt", "backslash");
    zip.Add("ok/evil.txt", "inside");
    zip.Save(dir / "mixed.assetbundle");
    auto provider = Provider();
    ASSERT_TRUE(provider.OpenBundle(dir / "mixed.assetbundle", "mixed.assetbundle"));
    EXPECT_EQ(LogLinesWith("ignored"), 3);
    // "../evil.txt" comes earlier in the zip and also ends in "evil.txt". Getting "inside" rather
    // than "up" shows that it never entered the lookup.
    EXPECT_EQ(Text(provider.Load("evil.txt")), "inside");
    EXPECT_FALSE(provider.Load("abs.txt"));
    EXPECT_FALSE(provider.Load("../evil.txt"));
    EXPECT_FALSE(provider.Exists("win.txt"));
}

} // namespace
