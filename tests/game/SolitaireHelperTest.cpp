/*
 * Checks how a content name becomes bytes when no server is needed: from the data folder of
 * downloaded files first, then from the shipped folder if the name is in the shipped list. The
 * loading routines put bytes and a request into a config, which the tests read after Start or
 * after stepping the engine. The rest covers the small parts downloads rely on: the refusal of
 * names that leave the folders, Base64, the back-off, the install id and the content address. A
 * test sets the shipped list before loading, since a file on disk alone does not count as shipped.
 */
#include "LooseFileFolders.h"

#include "doubles/FakeHttpClient.h"
#include "game/helpers/SolitaireHelper.h"

#include <regex>

namespace {

using Config = SolitaireHelper::DownloadConfig;
using Corvane::Helpers::StreamAssetHelper;

class SolitaireHelperTest : public LooseFileTest {};

TEST_F(SolitaireHelperTest, ADownloadedCopyWinsOverTheShippedOne)
{
    Write(root / "shipped/themeConfig.json", "shipped");
    Write(root / "shipped/only_shipped.csv", "shipped only");
    Write(root / "files/themeConfig.json", "downloaded");
    StreamAssetHelper::SetFromText("themeConfig.json\nonly_shipped.csv\n");

    Config both, shipped;
    auto a = engine.Routines().Start(SolitaireHelper::LoadingBundle("themeConfig.json", both));
    auto b = engine.Routines().Start(SolitaireHelper::LoadingBundle("only_shipped.csv", shipped));
    // Local reads end at once, without waiting a frame.
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(Text(both.download_bytes), "downloaded");
    EXPECT_EQ(Text(shipped.download_bytes), "shipped only");
    // A local read leaves a finished request too, so a caller can ask for success the same way as
    // after a download.
    ASSERT_TRUE(both.download_request);
    EXPECT_TRUE(both.download_request->Succeeded());
}

TEST_F(SolitaireHelperTest, IsAtLocalKnowsTheDataFolderAndTheShippedList)
{
    Write(root / "files/theme/background/felt.jpg", "x");
    Write(root / "shipped/unlisted.csv", "x"); // on disk but not in the list: not shipped
    StreamAssetHelper::SetFromText("daily_solitaire_datas.csv\n");
    EXPECT_TRUE(SolitaireHelper::IsAtLocal("theme/background/felt.jpg"));
    EXPECT_TRUE(SolitaireHelper::IsAtLocal("daily_solitaire_datas.csv"));
    EXPECT_FALSE(SolitaireHelper::IsAtLocal("unlisted.csv"));
    // Names are compared with their case, whatever the file system does.
    EXPECT_FALSE(SolitaireHelper::IsAtLocal("Daily_solitaire_datas.csv"));
    EXPECT_FALSE(SolitaireHelper::IsAtLocal("theme/background")); // a folder is no file
}

TEST_F(SolitaireHelperTest, AMissingOrUnlistedFileYieldsNoBytes)
{
    StreamAssetHelper::SetFromText("listed_but_gone.csv\n");
    Config missing, gone;
    engine.Routines().Start(SolitaireHelper::LoadingBundle("missing.csv", missing));
    engine.Routines().Start(SolitaireHelper::LoadingBundle("listed_but_gone.csv", gone));
    EXPECT_FALSE(missing.download_bytes);
    EXPECT_FALSE(gone.download_bytes);
    // Two failed loads leave one such line between them.
    EXPECT_EQ(LogLinesContaining("cannot read"), 1);
}

TEST_F(SolitaireHelperTest, NamesThatLeaveTheContentFoldersAreRefused)
{
    Write(root / "secret.txt", "outside");
    Write(root / "files/ok.txt", "inside");
    const std::string outside = (root / "secret.txt").string();
    // The outside file is even put in the shipped list, so a refusal must come from the name
    // itself and not from a missing entry.
    StreamAssetHelper::SetFromText("../secret.txt\n" + outside + "\n");
    engine::FakeHttpClient http;
    services.http = &http;
    for (const std::string& name : std::vector<std::string>{"../secret.txt", "theme/../../secret.txt", outside}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so that the count below belongs to this name alone.
        logLines.clear();
        EXPECT_FALSE(SolitaireHelper::IsAtLocal(name));
        Config read, waited, downloaded;
        engine.Routines().Start(SolitaireHelper::LoadingBundle(name, read));
        auto w = engine.Routines().Start(SolitaireHelper::LoadingBundleWithAzure(name, waited));
        auto d = engine.Routines().Start(SolitaireHelper::DownloadFromAzure(name, downloaded, "", 0, 0));
        EXPECT_FALSE(read.download_bytes);
        // The waiting and the downloading routine end at once; a refused name must not leave them
        // waiting or retrying for ever.
        EXPECT_FALSE(w.IsRunning());
        EXPECT_FALSE(d.IsRunning());
        EXPECT_GE(LogLinesContaining("refused"), 3);
    }
    // No name reached the network, not even as a request for an address.
    EXPECT_TRUE(http.all.empty());
}

TEST_F(SolitaireHelperTest, FullPathsAndFileAddressesReadTheFile)
{
    Write(root / "picked photo.jpg", "photo");
    const std::string path = (root / "picked photo.jpg").string();
    // The space stays unescaped in the file address as well; what follows the scheme is used as
    // the path.
    for (const std::string& given : std::vector<std::string>{path, "file://" + path}) {
        Config config;
        engine.Routines().Start(SolitaireHelper::LoadingBundleWithFullPath(given, config));
        EXPECT_EQ(Text(config.download_bytes), "photo") << given;
        config.Dispose();
        EXPECT_FALSE(config.download_bytes);
        EXPECT_FALSE(config.download_request);
    }
    Config other;
    engine.Routines().Start(SolitaireHelper::LoadingBundleWithFullPath("ftp://example.invalid/x", other));
    EXPECT_FALSE(other.download_bytes);
    EXPECT_EQ(LogLinesContaining("refused an address"), 1);
}

TEST_F(SolitaireHelperTest, WaitingForAFileTestsEveryTwoSecondsUntilItArrives)
{
    Config config;
    auto routine = engine.Routines().Start(SolitaireHelper::LoadingBundleWithAzure("monthly/3.jpg", config));
    // Ten seconds without the file: several tests fail and the routine goes on waiting.
    for (int i = 0; i < 100; ++i)
        Step(0.1);
    EXPECT_TRUE(routine.IsRunning());
    Write(root / "files/monthly/3.jpg", "piece");
    // Seen at the next test, at most two seconds later.
    Step(0.1);
    // With the step above this makes at most 20 steps of 0.1, the two seconds between tests.
    for (int i = 0; i < 19 && routine.IsRunning(); ++i)
        Step(0.1);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(Text(config.download_bytes), "piece");
}

TEST_F(SolitaireHelperTest, TOBase64IsPaddedStandardBase64OfUtf8)
{
    // One byte over a group of three gives two padding signs, two bytes give one. The row of 0xff
    // 0xfe 0xfd is not valid UTF-8 and is still encoded byte for byte; it also brings in the "/"
    // of the standard alphabet.
    struct Case {
        std::string in, out;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"shield user", "c2hpZWxkIHVzZXI="},
                 {"connect error", "Y29ubmVjdCBlcnJvcg=="},
                 {"\xff\xfe\xfd", "//79"},
                 {"\xc3\xa9t\xc3\xa9", "w6l0w6k="}};
    for (auto& c : cases)
        EXPECT_EQ(SolitaireHelper::TOBase64(c.in), c.out) << c.in;
}

TEST_F(SolitaireHelperTest, BackOffGrowsByPowersOfThreeUpToFiveMinutes)
{
    // The wait is 12 plus 3 to the power of the retry: 12 + 1 = 13, 12 + 3 = 15, up to 12 + 243 =
    // 255. The next would be 741 and is held to 300.
    const double expected[] = {13, 15, 21, 39, 93, 255, 300, 300, 300};
    for (int retry = 0; retry < 9; ++retry)
        EXPECT_EQ(SolitaireHelper::GetWaitForSeconds(retry), expected[retry]) << retry;
    // 3 to the power of 1000 is beyond a double's range, and the cap must hold there too.
    EXPECT_EQ(SolitaireHelper::GetWaitForSeconds(1000), 300);
}

TEST_F(SolitaireHelperTest, TheInstallIdIsAGuidMadeOnceAndFlushedAtOnce)
{
    EXPECT_FALSE(store.HasKey(SolitaireHelper::kInstallIdKey));
    std::string id = SolitaireHelper::GetDataHashCode();
    // The fixed 4 and the 8, 9, a or b are the version and variant marks of a random GUID.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(store.GetString(SolitaireHelper::kInstallIdKey), id);
    EXPECT_EQ(store.FlushCount(), 1);
    EXPECT_EQ(SolitaireHelper::GetDataHashCode(), id);
    // The second call reads the stored id and writes nothing, so the flush count stays at one.
    EXPECT_EQ(store.FlushCount(), 1);
}

TEST_F(SolitaireHelperTest, TheAddressIsTheBaseSettingAndTheEscapedPath)
{
    services.contentServer = "http://127.0.0.1:9/vellumtide";
    // The space is escaped but the slashes between folders are kept.
    EXPECT_EQ(SolitaireHelper::ContentUrl("theme/background/felt 2.jpg"),
              "http://127.0.0.1:9/vellumtide/theme/background/felt%202.jpg");
    // With no server set, the helper falls back to its own https base.
    services.contentServer.clear();
    EXPECT_EQ(SolitaireHelper::BaseUrl().rfind("https://", 0), 0u);
    EXPECT_NE(SolitaireHelper::BaseUrl().find(".invalid/vellumtide"), std::string::npos);
}

} // namespace
