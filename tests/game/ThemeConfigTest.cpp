/*
 * Checks how a theme catalogue is read and normalised. FromJson turns the text into three lists or
 * into nothing; UpdateThemes is called afterwards and rewrites the entries in place, adding a
 * folder or blanking a path that leads outside. A separate case covers ThemeHelper's names for
 * reduced pictures, which needs no catalogue.
 */
#include "game/configs/ThemeConfig.h"

#include "GameTestSupport.h"
#include "game/helpers/ThemeHelper.h"

namespace {

class ThemeConfigTest : public GameServicesTest {};

TEST_F(ThemeConfigTest, BareNamesGetTheirListsFolderAndNamesWithThemeStay)
{
    auto config = ThemeConfig::FromJson(R"({"desktops": ["bg1.jpg", "mytheme/x.jpg", "theme/background/b.png"],
                                             "cards": ["b1.png"], "fronts": ["f1.json", ""]})");
    ASSERT_TRUE(config);
    config->UpdateThemes();
    // Having "theme" anywhere in the name is enough to stay, as mytheme/x.jpg shows.
    EXPECT_EQ(config->desktops,
              (std::vector<std::string>{"theme/background/bg1.jpg", "mytheme/x.jpg", "theme/background/b.png"}));
    EXPECT_EQ(config->cards, (std::vector<std::string>{"theme/cardbackground/b1.png"}));
    EXPECT_EQ(config->fronts, (std::vector<std::string>{"theme/cardfront/f1.json", ""}));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ThemeConfigTest, EntriesThatLeaveTheContentFoldersAreEmptiedInPlace)
{
    // After JSON unescaping the fourth entry holds single backslashes, so that separator is
    // covered too. Having "theme" in the path excuses none of them.
    auto config = ThemeConfig::FromJson(R"({"desktops": ["../../x.jpg", "theme/../../y.jpg", "/tmp/theme/z.jpg",
                                                          "..\\theme\\w.jpg", "ok.jpg"]})");
    ASSERT_TRUE(config);
    config->UpdateThemes();
    // The good entry keeps its index, so a stored choice still means it.
    EXPECT_EQ(config->desktops, (std::vector<std::string>{"", "", "", "", "theme/background/ok.jpg"}));
    EXPECT_EQ(LogLinesContaining("refused"), 4);
}

TEST_F(ThemeConfigTest, MissingListsAreEmptyAndAnythingElseIsNoCatalogue)
{
    auto empty = ThemeConfig::FromJson(R"({"desktops": ["a.jpg"], "other": 3})");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->cards.empty());
    EXPECT_TRUE(empty->fronts.empty());
    // One wrong list, or one wrong element in it, rejects the whole text instead of leaving that
    // list empty.
    for (const char* text : {"", "not json", "[]", R"("text")", R"({"desktops": "a.jpg"})", R"({"cards": [1, 2]})",
                             R"({"fronts": [["a"]]})", "{\"desktops\": [\"a.jpg\""})
        EXPECT_FALSE(ThemeConfig::FromJson(text)) << text;
}

TEST_F(ThemeConfigTest, TheReducedCopysNameNeedsExactlyOneDot)
{
    // The suffix goes before the dot; with no dot or with two the name comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"theme/background/bg1.jpg", "theme/background/bg1_small.jpg"},
        {"theme/background/X.PNG", "theme/background/X_small.PNG"},
        {"a.b.jpg", "a.b.jpg"},
        {"theme/background/noext", "theme/background/noext"},
        {"PickDesktopImage.jpg", "PickDesktopImage_small.jpg"},
    };
    for (auto [name, small] : cases)
        EXPECT_EQ(ThemeHelper::GetThumbnail(name), small) << name;
}

} // namespace
