// The language option as a player's device language: the table and its
// dialogs speak it, and a language the game lacks reads English.
#include "GameRun.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kScript = "wait 2.5\nscreenshot table.png\nkey back\nwait 0.2\ndialog cancel\nwait 0.2\nquit\n";

struct LanguageRun {
    GameRun run;
    std::optional<engine::ImageData> picture;
    explicit LanguageRun(const std::string& language)
    {
        EXPECT_EQ(run.Run(kScript, {"--language", language}), 0) << run.Log();
        picture = run.Picture("table.png");
    }
};

// Pixels of the bottom bar that differ between two pictures; the bar holds
// only the button labels and icons, nothing of the deal.
int BarDifference(const engine::ImageData& a, const engine::ImageData& b)
{
    int differing = 0;
    for (int y = a.Height() - 80; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            auto p = a.GetPixel(x, y);
            auto q = b.GetPixel(x, y);
            differing += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    return differing;
}

TEST(LocalizationScenario, AGermanDeviceSeesGermanAndAMissingLanguageSeesEnglish)
{
    LanguageRun german("de-DE");
    LanguageRun english("en-US");
    LanguageRun swedish("sv-SE");
    EXPECT_NE(german.run.Log().find("alert \"Spiel verlassen?\""), std::string::npos) << german.run.Log();
    EXPECT_NE(english.run.Log().find("alert \"Leave the game?\""), std::string::npos) << english.run.Log();
    EXPECT_NE(swedish.run.Log().find("alert \"Leave the game?\""), std::string::npos) << swedish.run.Log();

    ASSERT_TRUE(german.picture && english.picture && swedish.picture);
    EXPECT_GT(BarDifference(*german.picture, *english.picture), 200) << "the bar's labels are not German";
    EXPECT_EQ(BarDifference(*swedish.picture, *english.picture), 0) << "Swedish should read the English labels";
}

} // namespace
