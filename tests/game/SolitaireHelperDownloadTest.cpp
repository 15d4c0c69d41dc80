/*
 * Runs the content download against a real server process on the loopback address, through the
 * app's curl client. A download takes two requests: the first asks the server for the file's
 * address, the second fetches the bytes from it. The server is told to spoil its first answers,
 * and the tests then compare three records: what the routine put in its config, when each request
 * was sent and ended on the engine's clock, and which headers the server saw. Serve must come
 * before any download, because it starts the server and sets the base address the helper uses.
 */
#include "ContentServerProcess.h"
#include "LooseFileFolders.h"

#include "engine/net/CurlHttpClient.h"
#include "framework/Files/FileHelper.h"
#include "game/helpers/DownloadLimits.h"
#include "game/helpers/SolitaireHelper.h"

#include <chrono>
#include <thread>

namespace {

using Config = SolitaireHelper::DownloadConfig;

// The app's curl client, noting on the engine's real-time clock when each
// request was sent and when it ended.
class TimedHttpClient final : public engine::HttpClient {
public:
    // One request as the tests see it; doneAt stays -1 until a poll finds the request ended.
    struct Sent {
        std::string url;
        double sentAt = 0;
        double doneAt = -1;
        std::shared_ptr<engine::HttpRequest> request;
    };
    explicit TimedHttpClient(engine::Engine& engine) : engine_(engine) {}

    std::shared_ptr<engine::HttpRequest> Get(std::string url, engine::HttpHeaders headers,
                                             std::size_t maxBytes) override
    {
        // The address is copied, not moved, because the record below needs it too.
        auto request = curl.Get(url, std::move(headers), maxBytes);
        sent.push_back({url, engine_.Time().unscaledTime, -1, request});
        return request;
    }
    void ClearCookies(std::string_view url) override { curl.ClearCookies(url); }
    void Poll() override
    {
        // Curl is polled first, so a request that ends in this poll is stamped with this frame's
        // time. The check for a negative doneAt keeps the first stamp, which the back-off is
        // measured from.
        curl.Poll();
        for (auto& s : sent)
            if (s.doneAt < 0 && s.request->IsDone())
                s.doneAt = engine_.Time().unscaledTime;
    }
    bool HasInFlight() const override { return curl.HasInFlight(); }

    // Open to the tests, so that a request can be sent straight through curl without appearing in
    // the list of sent ones.
    engine::CurlHttpClient curl;
    std::vector<Sent> sent;

private:
    engine::Engine& engine_;
};

class SolitaireHelperDownloadTest : public LooseFileTest {
protected:
    // The server's config says version 2 where a shipped one says 1, which shows which copy was
    // read. The picture is large enough to be cut off part way.
    SolitaireHelperDownloadTest()
    {
        std::filesystem::create_directories(root / "server/theme/background");
        Write(root / "server/themeConfig.json", R"({"version":2})");
        Write(root / "server/theme/background/dunes.jpg", std::string(120000, 'd'));
        services.http = &http;
    }

    // Each fault is a switch and its value as two strings, such as "--withhold", "1". An ASSERT
    // here leaves only this function, so the calling test goes on after a failed start.
    void Serve(std::vector<std::string> faults = {})
    {
        server = std::make_unique<ContentServerProcess>(root / "server", root, std::move(faults));
        ASSERT_TRUE(server->Running());
        services.contentServer = server->Base();
    }

    // Steps the engine until the routine ends or `simulated` seconds of real
    // time have passed on its clock. While a request is in flight the steps
    // are frames with a little wall-clock time for the loopback server; a
    // back-off is walked through in quarter-second steps without sleeping.
    bool RunDownload(const std::string& file, Config& config, double simulated)
    {
        // The routine delivers into the caller's config, so it is stopped before returning; after
        // a timeout it could otherwise go on with a config that is gone.
        auto routine = engine.Routines().Start(SolitaireHelper::DownloadFromAzure(file, config, "", 0, 0));
        bool ended = RunFor(routine, simulated);
        routine.Stop();
        return ended;
    }
    // Whether the routine ended.
    bool RunFor(engine::RoutineHandle& routine, double simulated)
    {
        double end = engine.Time().unscaledTime + simulated;
        // A second limit in wall-clock time, so a server that never answers ends the test after a
        // minute even while the simulated clock creeps.
        auto wallLimit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (routine.IsRunning() && engine.Time().unscaledTime < end &&
               std::chrono::steady_clock::now() < wallLimit) {
            // A 13 second back-off has nothing in flight and passes in 52 quarter-second steps,
            // almost at once.
            if (http.HasInFlight()) {
                Step(1.0 / 60);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } else {
                Step(0.25);
            }
        }
        return !routine.IsRunning();
    }

    // Seconds from the end of each failed attempt's last request to the next attempt.
    std::vector<double> BackOffs() const
    {
        std::vector<double> gaps;
        const std::string base = server->Base() + "/";
        // An attempt starts with a request under the base address, while the file itself is
        // fetched from elsewhere on the server. For address, cut-short file, address, file, only
        // the third request counts, and the gap runs from the end of the second. The loop starts
        // at 1 because the first attempt has nothing before it.
        for (size_t i = 1; i < http.sent.size(); ++i)
            if (http.sent[i].url.rfind(base, 0) == 0)
                gaps.push_back(http.sent[i].sentAt - http.sent[i - 1].doneAt);
        return gaps;
    }

    // Tells a header that did not arrive from one that arrived empty. The entry must have a
    // "headers" object, since reading a missing key of a const json is undefined.
    static std::string Header(const nlohmann::json& seen, const char* name)
    {
        auto& headers = seen["headers"];
        return headers.contains(name) ? headers[name].get<std::string>() : std::string("<absent>");
    }

    TimedHttpClient http{engine};
    std::unique_ptr<ContentServerProcess> server;
};

// A step rounds a wait up by at most one quarter second.
void ExpectBackOffs(const std::vector<double>& gaps, const std::vector<double>& expected)
{
    // Fatal, because the loop below indexes both lists by the same number.
    ASSERT_EQ(gaps.size(), expected.size());
    for (size_t i = 0; i < gaps.size(); ++i) {
        EXPECT_GE(gaps[i], expected[i] - 1e-6) << "retry " << i;
        // The margin is a little over one quarter step plus one 1/60 frame, about 0.27.
        EXPECT_LE(gaps[i], expected[i] + 0.3) << "retry " << i;
    }
}

TEST_F(SolitaireHelperDownloadTest, ADownloadedFileIsReadInsteadOfTheShippedOne)
{
    Serve();
    Write(root / "shipped/themeConfig.json", R"({"version":1})");
    // The server has no such file, so this one can only come from the shipped folder.
    Write(root / "shipped/tutorial_levels.csv", "1,2,3");
    Corvane::Helpers::StreamAssetHelper::SetFromText("themeConfig.json\ntutorial_levels.csv\n");

    Config download;
    ASSERT_TRUE(RunDownload("themeConfig.json", download, 5));
    ASSERT_TRUE(download.download_bytes);
    // Saving is the caller's part.
    Corvane::Files::FileHelper::SaveBytes(services.persistentDataPath.string(), "themeConfig.json",
                                          *download.download_bytes);
    download.Dispose();

    Config theme, tutorial;
    // No step follows: local reads finish inside Start, so the bytes can be compared right away.
    engine.Routines().Start(SolitaireHelper::LoadingBundle("themeConfig.json", theme));
    engine.Routines().Start(SolitaireHelper::LoadingBundle("tutorial_levels.csv", tutorial));
    EXPECT_EQ(Text(theme.download_bytes), R"({"version":2})");
    EXPECT_EQ(Text(tutorial.download_bytes), "1,2,3");

    // Two steps on the wire: the address, then the bytes without the headers.
    auto seen = server->Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0]["kind"], "address");
    EXPECT_EQ(seen[1]["kind"], "file");
    EXPECT_TRUE(seen[1]["headers"].empty());
}

TEST_F(SolitaireHelperDownloadTest, AFullPathThatIsAWebAddressIsFetchedOnALaterFrame)
{
    Serve();
    // This address points at the file itself, so the address request is skipped.
    const std::string files = "http://127.0.0.1:" + std::to_string(server->Port()) + "/files/";
    Config found, missing;
    auto a = engine.Routines().Start(SolitaireHelper::LoadingBundleWithFullPath(files + "themeConfig.json", found));
    auto b = engine.Routines().Start(SolitaireHelper::LoadingBundleWithFullPath(files + "nothing.json", missing));
    EXPECT_TRUE(a.IsRunning());
    // Both requests are already under way; stepping for the first also moves the second along.
    EXPECT_TRUE(RunFor(a, 5));
    EXPECT_TRUE(RunFor(b, 5));
    EXPECT_EQ(Text(found.download_bytes), R"({"version":2})");
    EXPECT_FALSE(missing.download_bytes); // a 404 page is not the file
    ASSERT_TRUE(missing.download_request);
    EXPECT_EQ(missing.download_request->Status(), 404);
}

TEST_F(SolitaireHelperDownloadTest, AWithheldFileIsAskedForAgainAfterThirteenSecondsWithTheReason)
{
    // Only the first address request is withheld, so the second attempt goes through.
    Serve({"--withhold", "1"});
    Config config;
    ASSERT_TRUE(RunDownload("theme/background/dunes.jpg", config, 60));
    EXPECT_EQ(Text(config.download_bytes), std::string(120000, 'd'));
    ExpectBackOffs(BackOffs(), {13});

    auto asked = server->Seen("address");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0]["answer"], "withheld");
    // A first attempt's "___tag" is empty; the server's header parser drops
    // empty values (the client's tests show it on the wire), so seven arrive.
    EXPECT_EQ(Header(asked[0], "___tag"), "<absent>");
    EXPECT_EQ(asked[0]["headers"].size(), 7u);
    EXPECT_EQ(Header(asked[0], "___pp"), "0");
    // The id is 32 hex digits and 4 hyphens.
    const std::string installId = store.GetString(SolitaireHelper::kInstallIdKey);
    EXPECT_EQ(installId.size(), 36u);
    EXPECT_EQ(Header(asked[1], "___tag"), SolitaireHelper::TOBase64("shield user"));
    EXPECT_EQ(Header(asked[1], "___tag"), "c2hpZWxkIHVzZXI=");
    EXPECT_EQ(Header(asked[1], "___pp"), "0");
    EXPECT_EQ(Header(asked[1], "___pid"), installId);
    EXPECT_EQ(Header(asked[1], "___sv"), "1");
    EXPECT_EQ(Header(asked[1], "___cv"), SolitaireHelper::kAppVersion);
    EXPECT_EQ(Header(asked[1], "___aid"), SolitaireHelper::kProductName);
    for (const char* name : {"___did", "___pf"}) {
        EXPECT_NE(Header(asked[1], name), "<absent>") << name;
        EXPECT_NE(Header(asked[1], name), "") << name;
    }
    // One more than the first time: the tag now has a value and so survives the header parser.
    EXPECT_EQ(asked[1]["headers"].size(), 8u);
}

TEST_F(SolitaireHelperDownloadTest, RetriesWaitLongerEachTimeUpToFiveMinutes)
{
    Serve({"--withhold", "8"});
    Config config;
    // The eight waits add up to 1036 seconds, so 1200 leaves room for the step rounding and the
    // transfers.
    ASSERT_TRUE(RunDownload("themeConfig.json", config, 1200));
    EXPECT_EQ(Text(config.download_bytes), R"({"version":2})");
    // The seventh retry and those after it wait 300 s.
    ExpectBackOffs(BackOffs(), {13, 15, 21, 39, 93, 255, 300, 300});
}

TEST_F(SolitaireHelperDownloadTest, AnAnswerThatIsNotJsonOrNamesAFileIsRetriedNotFollowed)
{
    // The faults are used up in turn: the first attempt gets text that is not JSON, the second an
    // address with a wrong scheme, the third a proper answer.
    Serve({"--not-json", "1", "--bad-scheme", "1"});
    Config config;
    ASSERT_TRUE(RunDownload("themeConfig.json", config, 60));
    EXPECT_EQ(Text(config.download_bytes), R"({"version":2})");
    ExpectBackOffs(BackOffs(), {13, 15});

    auto seen = server->Seen();
    // Three address requests and a single file request: neither bad answer led to a fetch.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0]["answer"], "not-json");
    EXPECT_EQ(seen[1]["answer"], "bad-scheme");
    // Both kinds of bad answer are reported with the same reason as a withheld file.
    EXPECT_EQ(Header(seen[1], "___tag"), "c2hpZWxkIHVzZXI=");
    EXPECT_EQ(Header(seen[2], "___tag"), "c2hpZWxkIHVzZXI=");
    EXPECT_EQ(seen[3]["kind"], "file");
    // The only fetches were of the server's own addresses.
    for (auto& s : http.sent)
        EXPECT_EQ(s.url.rfind("http://127.0.0.1:", 0), 0u) << s.url;
}

TEST_F(SolitaireHelperDownloadTest, ACutShortTransferIsNotDeliveredAndIsRetriedWithItsErrorAndProgress)
{
    Serve({"--cut-short", "1"});
    Config config;
    // Started by hand rather than through RunDownload, which would stop the routine; here it must
    // live on after a look between the attempts.
    auto routine =
        engine.Routines().Start(SolitaireHelper::DownloadFromAzure("theme/background/dunes.jpg", config, "", 0, 0));
    // Five seconds is enough for both requests to end but less than the 13 second back-off, so the
    // routine is still waiting.
    EXPECT_FALSE(RunFor(routine, 5));
    ASSERT_EQ(http.sent.size(), 2u);
    ASSERT_TRUE(http.sent[1].request->IsDone());
    EXPECT_FALSE(config.download_bytes); // half a picture is no picture
    // Taken from the failed request now, to be compared with what the retry sends to the server.
    const std::string error = http.sent[1].request->Error();
    const float progress = http.sent[1].request->DownloadProgress();
    EXPECT_FALSE(error.empty());

    ASSERT_TRUE(RunFor(routine, 60));
    ASSERT_TRUE(config.download_bytes);
    EXPECT_EQ(Text(config.download_bytes), std::string(120000, 'd'));
    ExpectBackOffs(BackOffs(), {13});

    auto seen = server->Seen();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1]["answer"], "cut-short");
    EXPECT_EQ(seen[3]["answer"], "bytes");
    EXPECT_EQ(Header(seen[2], "___tag"), SolitaireHelper::TOBase64(error));
    // The progress travels as text. The cut comes about half way, so the range is wide, and the
    // last comparison is made in float, the type it was reported in.
    const double sentProgress = std::stod(Header(seen[2], "___pp"));
    EXPECT_GT(sentProgress, 0.3);
    EXPECT_LT(sentProgress, 0.7);
    EXPECT_FLOAT_EQ(static_cast<float>(sentProgress), progress);
}

TEST_F(SolitaireHelperDownloadTest, AGzipBodyThatUnpacksPastThePictureLimitIsStoppedAndRetried)
{
    Serve({"--gzip-bomb", "1"});
    Config config;
    // The routine is kept so that the stopped transfer can be looked at during the back-off,
    // before the retry delivers the real picture.
    auto routine =
        engine.Routines().Start(SolitaireHelper::DownloadFromAzure("theme/background/dunes.jpg", config, "", 0, 0));
    EXPECT_FALSE(RunFor(routine, 5));
    ASSERT_EQ(http.sent.size(), 2u);
    ASSERT_TRUE(http.sent[1].request->IsDone());
    EXPECT_FALSE(config.download_bytes);
    // What was unpacked before the stop is dropped, and the error names the limit in bytes, which
    // shows that this limit ended the transfer.
    EXPECT_TRUE(http.sent[1].request->Body().empty());
    EXPECT_NE(http.sent[1].request->Error().find(std::to_string(DownloadLimits::kPicture)), std::string::npos)
        << http.sent[1].request->Error();

    ASSERT_TRUE(RunFor(routine, 60));
    ASSERT_TRUE(config.download_bytes);
    EXPECT_EQ(Text(config.download_bytes), std::string(120000, 'd'));
    ExpectBackOffs(BackOffs(), {13});
    auto seen = server->Seen();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1]["answer"], "gzip-bomb");
    EXPECT_EQ(seen[3]["answer"], "bytes");
}

TEST_F(SolitaireHelperDownloadTest, AnErrorStatusIsAConnectErrorAndTheServerRefusesPathsOutOfItsFolder)
{
    // One answer with status 503, after which the server behaves.
    Serve({"--error", "1:503"});
    Config config;
    ASSERT_TRUE(RunDownload("themeConfig.json", config, 60));
    auto asked = server->Seen("address");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0]["answer"], "status 503");
    // A failed status has its own reason, unlike the "shield user" of a withheld file.
    EXPECT_EQ(Header(asked[1], "___tag"), SolitaireHelper::TOBase64("connect error"));

    // The client never sends such a name; the server refuses it all the same.
    Write(root / "secret.txt", "outside");
    // "%2e%2e" is ".." in escaped form, which would lead from the server's folder up to the file
    // just written. Curl is used directly, so nothing but this loop polls the request; it gives up
    // after 5000 tries.
    auto request = http.curl.Get(server->Base() + "/%2e%2e/secret.txt");
    for (int i = 0; i < 5000 && !request->IsDone(); ++i) {
        http.curl.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(request->Status(), 400);
    EXPECT_EQ(request->BodyText().find("outside"), std::string::npos);
    EXPECT_EQ(server->Seen().back()["answer"], "refused");
}

} // namespace
