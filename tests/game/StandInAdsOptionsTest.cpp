// The stand-in ads service's knobs, from the command line and the debug setting.
#include "GameTestSupport.h"

#include "game/ads/StandInAdsOptions.h"

namespace {

// Drops the error text, so these tests see a refusal as an empty optional and don't pin its
// wording.
std::optional<StandInAdsOptions> Parse(std::vector<std::string> arguments)
{
    std::string error;
    return StandInAdsOptions::Parse(arguments, error);
}

TEST(StandInAdsOptions, EachKnobSetsOnlyWhatItNames)
{
    auto o = Parse({"--ads-fill", "interstitial=0.25", "--ads-delay", "rewarded=1-3", "--consent-required", "yes",
                    "--device-memory", "1024"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->For(AdKind::Interstitial).fill, 0.25);
    // Compared with a default-constructed object, so a changed default fill doesn't break this
    // check; the AppOpen delay below is pinned to a literal 2 instead.
    EXPECT_EQ(o->For(AdKind::Banner).fill, StandInAdsOptions().For(AdKind::Banner).fill);
    EXPECT_EQ(o->For(AdKind::Rewarded).minDelay, 1);
    EXPECT_EQ(o->For(AdKind::Rewarded).maxDelay, 3);
    EXPECT_EQ(o->For(AdKind::AppOpen).maxDelay, 2);
    EXPECT_TRUE(o->consentRequired);
    EXPECT_EQ(o->deviceMemoryMb, 1024);
    auto none = Parse({"--ads-no-fill"});
    ASSERT_TRUE(none);
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::AppOpen, AdKind::Rewarded})
        EXPECT_EQ(none->For(kind).fill, 0);
}

TEST(StandInAdsOptions, BadValuesAreRefused)
{
    // Each row breaks one rule: an unknown kind, a fill above 1, a missing "=", a range running
    // backwards (3 to 1), a negative delay, a word that is neither yes nor no, a non-number, a
    // flag without its value, and an unknown flag.
    const std::vector<std::vector<std::string>> bad = {
        {"--ads-fill", "video=1"},   {"--ads-fill", "banner=1.5"},
        {"--ads-fill", "banner"},    {"--ads-delay", "all=3-1"},
        {"--ads-delay", "all=-1"},   {"--consent-required", "maybe"},
        {"--device-memory", "lots"}, {"--ads-fill"},
        {"--ads-bogus", "1"},
    };
    for (const auto& arguments : bad)
        EXPECT_FALSE(Parse(arguments)) << arguments[0] << " " << (arguments.size() > 1 ? arguments[1] : "");
}

TEST(StandInAdsOptions, TheDebugSettingComesAfterTheCommandLineAndABadOneIsIgnored)
{
    engine::SetLogToStderr(false);
    auto line = Parse({"--ads-fill", "all=0.5", "--device-memory", "2048"});
    ASSERT_TRUE(line);
    // The setting is one string split at spaces, with a double space allowed. Interstitial fill
    // goes from 0.5 to 0, while the banner fill and the memory figure carry over from the command
    // line.
    auto debug = StandInAdsOptions::WithDebugSetting(*line, "--ads-fill interstitial=0  --ads-delay all=0.1");
    EXPECT_EQ(debug.For(AdKind::Interstitial).fill, 0);
    EXPECT_EQ(debug.For(AdKind::Banner).fill, 0.5);
    EXPECT_EQ(debug.For(AdKind::Banner).maxDelay, 0.1);
    EXPECT_EQ(debug.deviceMemoryMb, 2048);
    // Starts from the command line's options again, so 0.5 also shows that the earlier call left
    // them unchanged.
    auto kept = StandInAdsOptions::WithDebugSetting(*line, "--ads-fill nonsense");
    EXPECT_EQ(kept.For(AdKind::Interstitial).fill, 0.5);
    engine::SetLogToStderr(true);
}

} // namespace
