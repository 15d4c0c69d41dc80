// Remote settings: the readings of their texts, the document reader, and the
// fallback to the in-app defaults before and after a fetch.
#include "LooseFileFolders.h"

#include "doubles/FakeHttpClient.h"
#include "game/helpers/AnalyticsHelper.h"
#include "game/services/ServerRemoteConfig.h"

#include <cmath>
#include <fstream>

namespace {

// Blanks around the number and a leading sign are accepted, but one stray character spoils the
// whole text and gives 0. The caller can't tell such a 0 from a real one.
TEST(RemoteConfigValues, WholeNumbersReadOnlyWhenTheWholeTextIsOne)
{
    // "2147483648" is one more than a 32-bit int holds, and it reads 0 instead of wrapping or
    // stopping at the largest value.
    const std::pair<const char*, int> cases[] = {
        {"3", 3},   {" 42 ", 42}, {"-7", -7},        {"+5", 5},   {"1.5", 0}, {"30,5", 0}, {"", 0},
        {"abc", 0}, {"12abc", 0}, {"2147483648", 0}, {"0x10", 0}, {"- 3", 0}, {"1e3", 0},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(RemoteConfigValues::ReadInt(text), expected) << '"' << text << '"';
}

// Exponents count as decimals, so "1e2" is 100, while a decimal comma, a unit suffix and the words
// nan and inf all give 0.
TEST(RemoteConfigValues, DecimalsTakeAPointAndNothingElse)
{
    // The fractions here are sums of powers of two, so the exact comparison below needs no
    // tolerance.
    const std::pair<const char*, float> cases[] = {
        {"30.5", 30.5f}, {" 2 ", 2.0f}, {"-0.25", -0.25f}, {"1e2", 100.0f}, {"30,5", 0.0f},
        {"", 0.0f},      {"nan", 0.0f}, {"inf", 0.0f},     {"3.5s", 0.0f},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(RemoteConfigValues::ReadFloat(text), expected) << '"' << text << '"';
}

// A piece that is not a whole number is dropped, not turned into 0: "3, 10,x,25" gives three
// entries, so positions in the list can shift. Empty pieces vanish the same way.
TEST(RemoteConfigValues, ListsKeepTheWholeNumbersBetweenCommas)
{
    EXPECT_EQ(RemoteConfigValues::ReadIntArray("3, 10,x,25"), (std::vector<int>{3, 10, 25}));
    EXPECT_EQ(RemoteConfigValues::ReadIntArray("5"), (std::vector<int>{5}));
    EXPECT_EQ(RemoteConfigValues::ReadIntArray(",,1.5, 7 ,"), (std::vector<int>{7}));
    EXPECT_EQ(RemoteConfigValues::ReadIntArray(""), (std::vector<int>{}));
}

TEST(RemoteConfigValues, TheDocumentKeepsEachValueAsItsText)
{
    auto values =
        RemoteConfigValues::ReadDocument(R"({"a": "x y", "b": 30, "c": 30.5, "d": true, "e": false, "f": -2})");
    // Stops the test here if the document was refused, because the next line dereferences the
    // result.
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (RemoteConfigValues::Map{
                           {"a", "x y"}, {"b", "30"}, {"c", "30.5"}, {"d", "true"}, {"e", "false"}, {"f", "-2"}}));
}

TEST(RemoteConfigValues, DocumentsThatCannotServeAreRefused)
{
    // The top level must be an object and each value a string, number or boolean. A single list,
    // object or null among the values refuses the whole document, not just that key.
    const char* bad[] = {"not json", "[1, 2]", "\"text\"", R"({"a": [1]})", R"({"a": {"b": 1}})", R"({"a": null})", ""};
    for (const char* text : bad)
        EXPECT_FALSE(RemoteConfigValues::ReadDocument(text)) << text;
    // Apart from its length this is a valid document. The wrapping adds 9 bytes to a value that
    // already fills the limit, so only the size check can refuse it.
    std::string huge = R"({"a": ")" + std::string(RemoteConfigValues::kMaxDocumentBytes, 'x') + "\"}";
    std::string why;
    EXPECT_FALSE(RemoteConfigValues::ReadDocument(huge, &why));
    EXPECT_EQ(why, "larger than 1 MB");
}

TEST(RemoteConfigValues, ThePackagedDefaultsHoldEveryKeyTheGameReads)
{
    // If the file can't be opened the text stays empty, and an empty text is refused, so the
    // assertion below fails instead of the test passing on nothing.
    std::ifstream in(std::string(SOLITAIRE_SOURCE_DIR) + "/content/remote_config_defaults.json");
    std::string text(std::istreambuf_iterator<char>(in), {});
    auto values = RemoteConfigValues::ReadDocument(text);
    ASSERT_TRUE(values);
    // Only presence is checked, so a key may hold an empty text unless the second loop names it.
    for (const char* key : {"game_theme_2026",
                            "openAdWithIntervals",
                            "openAdWithMemorySize",
                            "openAdWithWinNumber",
                            "openAdWithPlayNumber",
                            "openAdWithLoading",
                            "interstitialAdWithWinNumber",
                            "interstitialAdWithLoading",
                            "interstitialAdIntervals",
                            "AdAhead",
                            "rewardAdWithLoading",
                            "bannerWithMemorySize",
                            "bannerWithScreenHeight",
                            "bannerWithGraphicsDeviceName",
                            "bannerWithProcessorType",
                            "bannerAdWithWinNumber",
                            "bannerAdWithNewPlayer",
                            "bannerAdWithDaily",
                            "rateLevels",
                            "bannerView",
                            "interstitialV2",
                            "rewardedAdV2",
                            "AppOpenAd"})
        EXPECT_TRUE(values->count(key)) << key;
    // An empty entry would be found in every device name and keep the banner off everywhere.
    for (const char* list : {"bannerWithGraphicsDeviceName", "bannerWithProcessorType"})
        EXPECT_FALSE(values->at(list).empty()) << list;
}

// Puts a ServerRemoteConfig behind the static AnalyticsHelper, with a fake HTTP client whose
// requests stay open until the test finishes them. That lets a test read values both while the
// fetch is out and after its answer.
class RemoteConfigFetchTest : public LooseFileTest {
protected:
    RemoteConfigFetchTest()
    {
        services.http = &http;
        services.contentServer = "http://127.0.0.1:1/vellumtide";
        AnalyticsHelper::Initialized(
            nullptr, std::make_unique<ServerRemoteConfig>(engine.MainQueue(), &http, services.contentServer));
        // The defaults are a static map, so the assignment replaces whatever an earlier test left
        // there.
        AnalyticsHelper::remote_config_defaults = {
            {"AdAhead", "0"}, {"openAdWithIntervals", "30"}, {"rateLevels", "3"}};
    }
    // The body of this destructor runs before the members and the base are destroyed, so the
    // static helper is shut down while the client and the queue given to its config still exist.
    ~RemoteConfigFetchTest() override { AnalyticsHelper::Shutdown(); }

    // Frames until the request is out.
    std::shared_ptr<engine::HttpRequest> Request()
    {
        // Gives up after 100 rounds, each with at least 10 ms of sleep, so a fetch that never
        // starts costs about a second and yields null instead of hanging.
        for (int i = 0; i < 100 && http.all.size() <= asked; ++i)
            Settle();
        if (http.all.size() <= asked)
            return nullptr;
        // Moving the count on makes the next call wait for a newer request instead of returning
        // this one again.
        return http.all[asked++];
    }
    // A few frames, with time for the workers to answer.
    void Settle()
    {
        // Frames alone could pass faster than a worker thread answers, hence the real sleep in
        // each round.
        for (int i = 0; i < 5; ++i) {
            Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Plays the server for one request: the one given, or else the next to go out. A failed
    // assertion in here leaves only this helper, and the calling test goes on.
    void Answer(long status, const std::string& body, std::shared_ptr<engine::HttpRequest> request = nullptr)
    {
        if (!request)
            request = Request();
        ASSERT_TRUE(request);
        // The body has to be in place before Finish, which marks the request as done.
        request->SetBody(std::vector<uint8_t>(body.begin(), body.end()));
        request->Finish(status, status < 400 ? "" : "status");
        Settle();
        Settle();
    }

    engine::FakeHttpClient http;
    size_t asked = 0; // requests handed to the test so far
};

TEST_F(RemoteConfigFetchTest, ReadsSeeTheDefaultsUntilTheFetchAndTheServerAfterIt)
{
    // Taken by hand so that the default can be read while the request is still open, then passed
    // to Answer, which would otherwise wait for a second request.
    auto request = Request();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Url(), "http://127.0.0.1:1/vellumtide/remote_config");
    EXPECT_EQ(AnalyticsHelper::GetIntValue("AdAhead"), 0);
    // One value comes as a JSON number and another as a string. Both are kept as text, so the
    // typed getters read them alike.
    Answer(200, R"({"AdAhead": 1, "openAdWithIntervals": "30.5", "rateLevels": "3, 10,x,25", "bannerView": ""})",
           request);
    EXPECT_EQ(AnalyticsHelper::GetIntValue("AdAhead"), 1);
    EXPECT_FLOAT_EQ(AnalyticsHelper::GetFloatValue("openAdWithIntervals"), 30.5f);
    EXPECT_EQ(AnalyticsHelper::GetIntArrayValue("rateLevels"), (std::vector<int>{3, 10, 25}));
    // Empty remote text falls back; a key in neither place is absent.
    EXPECT_EQ(AnalyticsHelper::GetStringValue("rateLevels"), "3, 10,x,25");
    // Set after the fetch and still found, so the fallback is looked up at each read and not
    // merged in when the answer arrives.
    AnalyticsHelper::remote_config_defaults["bannerView"] = "packaged";
    EXPECT_EQ(AnalyticsHelper::GetStringValue("bannerView"), "packaged");
    // Only the string getter can tell an absent key from an empty or zero value.
    EXPECT_EQ(AnalyticsHelper::GetStringValue("nowhere"), std::nullopt);
    EXPECT_EQ(AnalyticsHelper::GetIntValue("nowhere"), 0);
    EXPECT_TRUE(AnalyticsHelper::GetIntArrayValue("nowhere").empty());
}

TEST_F(RemoteConfigFetchTest, ACommaDecimalFromTheServerReadsZero)
{
    // The fixture's default is 30, yet the result is 0: fallback depends on the remote text being
    // empty, not on whether it can be read as a number.
    Answer(200, R"({"openAdWithIntervals": "30,5"})");
    EXPECT_EQ(AnalyticsHelper::GetFloatValue("openAdWithIntervals"), 0.0f);
}

TEST_F(RemoteConfigFetchTest, ADocumentThatCannotServeLeavesTheDefaultsWithOneLogLine)
{
    const std::string huge = R"({"AdAhead": ")" + std::string(RemoteConfigValues::kMaxDocumentBytes, '1') + "\"}";
    // Three answers arrive with status 200 and fail on their content; the last fails on its
    // status.
    const std::pair<long, std::string> answers[] = {
        {200, "<html>maintenance</html>"}, {200, R"({"AdAhead": [1]})"}, {200, huge}, {503, ""}};
    for (const auto& [status, body] : answers) {
        // Cut to 40 characters, or the oversized body would flood the failure output.
        SCOPED_TRACE(body.substr(0, 40));
        // A new config for each answer, so that nothing learned from the previous one can supply
        // the value.
        AnalyticsHelper::Initialized(
            nullptr, std::make_unique<ServerRemoteConfig>(engine.MainQueue(), &http, services.contentServer));
        AnalyticsHelper::remote_config_defaults = {{"AdAhead", "2"}};
        // Cleared after the setup and before the answer, so the count below covers one fetch.
        logLines.clear();
        Answer(status, body);
        EXPECT_EQ(AnalyticsHelper::GetIntValue("AdAhead"), 2);
        // Lines about setting the defaults are subtracted, which leaves exactly one line to report
        // the refused answer.
        EXPECT_EQ(LogLinesContaining("[RemoteConfig]") - LogLinesContaining("defaults set"), 1);
    }
}

} // namespace
