// The background theme download against the project's content server on loopback.
#include "ContentServerProcess.h"
#include "LooseFileFolders.h"

#include "engine/media/ImageData.h"
#include "engine/net/CurlHttpClient.h"
#include "framework/Files/FileHelper.h"
#include "game/configs/PokerThemeConfig.h"
#include "game/helpers/SolitaireHelper.h"
#include "game/helpers/ThemeHelper.h"

#include <chrono>
#include <map>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Corvane::Helpers::StreamAssetHelper;

std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::string Png(int width, int height)
{
    return Bytes(engine::ImageData(width, height, engine::ImageData::Pixel{20, 90, 60, 255}).EncodePng());
}

std::string Jpeg(int width, int height)
{
    return Bytes(engine::ImageData(width, height, engine::ImageData::Pixel{20, 60, 90, 255}).EncodeJpeg(90));
}

// A face package is one JSON object from file name to base64 content. The single frame, 4 by 6 at
// the origin, fits inside the 8 by 8 sheet.
std::string Package()
{
    nlohmann::json frames = {
        {"frames",
         {{"poker_back",
           {{"x", 0}, {"y", 0}, {"w", 4}, {"h", 6}, {"offX", 0}, {"offY", 0}, {"sourceW", 4}, {"sourceH", 6}}}}}};
    return nlohmann::json{{"thumbnail.png", SolitaireHelper::TOBase64(Png(2, 2))},
                          {"config.json", SolitaireHelper::TOBase64("{}")},
                          {"collection.json", SolitaireHelper::TOBase64(frames.dump())},
                          {"collection.png", SolitaireHelper::TOBase64(Png(8, 8))}}
        .dump();
}

// rfind with position 0 can match only at the start, so this is a prefix test. The hex escape ends
// at P, which is no hex digit.
bool IsPng(const std::string& bytes) { return bytes.rfind("\x89PNG", 0) == 0; }
bool IsJpeg(const std::string& bytes) { return bytes.rfind("\xFF\xD8", 0) == 0; }

class ThemeHelperDownloadTest : public LooseFileTest {
protected:
    // Lays out two sides under root: shipped, what the app comes with, and server, what can be
    // fetched. ThemeHelper's state outlives a test, so it is reset here and in the destructor.
    ThemeHelperDownloadTest()
    {
        ThemeHelper::Reset();
        services.http = &http;
        // Shipped: the first entry of each list. The server has them all, and a
        // background whose bytes are no picture at the end.
        const std::string shipped = R"({"desktops": ["a.jpg"], "cards": ["x.png"], "fronts": ["f.json"]})";
        const std::string all = R"({"desktops": ["a.jpg", "b.PNG", "theme/background/c.png", "junk.jpg"],
                                    "cards": ["x.png", "theme/cardbackground/y.png"], "fronts": ["f.json", "g.json"]})";
        // The good backgrounds differ in size, and 91 by 152 does not divide by 3, so the rounding
        // of the reduced copy is covered.
        const std::map<std::string, std::string> art = {
            {"theme/background/a.jpg", Jpeg(90, 150)},     {"theme/background/b.PNG", Png(90, 150)},
            {"theme/background/c.png", Png(91, 152)},      {"theme/background/junk.jpg", "not a picture at all"},
            {"theme/cardbackground/x.png", Png(130, 190)}, {"theme/cardbackground/y.png", Png(131, 190)},
            {"theme/cardfront/f.json", Package()},         {"theme/cardfront/g.json", Package()}};
        Write(root / "shipped/themeConfig.json", shipped);
        Write(root / "server/themeConfig.json", all);
        for (const auto& [name, bytes] : art)
            Write(root / "server" / name, bytes);
        for (const char* name : {"theme/background/a.jpg", "theme/cardbackground/x.png", "theme/cardfront/f.json"})
            Write(root / "shipped" / name, art.at(name));
        // This list has to name the files written to shipped above; the server's other entries are
        // in neither place.
        StreamAssetHelper::SetFromText("themeConfig.json\ntheme/background/a.jpg\ntheme/cardbackground/x.png\n"
                                       "theme/cardfront/f.json\n");
        serverText = all;
    }
    ~ThemeHelperDownloadTest() override
    {
        ThemeHelper::Reset();
        PokerThemeConfig::Initialize(nullptr);
    }

    // Called by each test rather than by the constructor, so a test can change the server's files
    // first, as the damaged catalogue does. It comes before StartDownload, so the address is set
    // when the run begins.
    void Serve()
    {
        server = std::make_unique<ContentServerProcess>(root / "server", root);
        ASSERT_TRUE(server->Running());
        services.contentServer = server->Base();
    }

    // One frame: a short one with a little wall-clock time while a request is
    // in flight, else a quarter second of simulated time.
    void Frame()
    {
        // A real transfer needs real time, hence the sleep. With nothing in flight the run may be
        // waiting on engine time, such as the back-off before junk.jpg is asked for again, and
        // large steps get past that quickly.
        if (http.HasInFlight()) {
            Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
            Step(0.25);
        }
    }

    bool Saved(const std::string& name) const { return fs::exists(root / "files" / name); }
    // An absent file and an empty one both give an empty string; Saved tells them apart.
    std::string SavedBytes(const std::string& name) const
    {
        auto bytes = Corvane::Files::FileHelper::ReadBytes((root / "files" / name).string());
        return bytes ? Bytes(*bytes) : std::string();
    }

    engine::CurlHttpClient http;
    std::unique_ptr<ContentServerProcess> server;
    std::string serverText;
};

TEST_F(ThemeHelperDownloadTest, MissingEntriesArriveWithReducedCopiesFirstAndJoinTheCatalogue)
{
    Serve();
    // The shipped catalogue has to be in use as soon as Start returns, since the next line reads
    // it before any frame has run.
    engine.Routines().Start(ThemeHelper::Initialize());
    ASSERT_EQ(ThemeHelper::GetPlayBackgrounds().size(), 1u);

    const std::vector<std::string> backgrounds = {"theme/background/b.PNG", "theme/background/c.png"};
    std::map<std::string, int> smallAt, fullAt; // the frame each file first showed
    auto download = engine.Routines().Start(ThemeHelper::StartDownload());
    const auto wallLimit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto junkAsks = [&] {
        int asks = 0;
        for (const auto& seen : server->Seen("address"))
            asks += seen["path"] == "theme/background/junk.jpg" ? 1 : 0;
        return asks;
    };
    // Runs until both pictures are saved and the junk one was asked for twice, since the tag
    // checked below is on the latest request. The card back y.png and the front g.json are not
    // waited for here, yet must have arrived by then.
    for (int frame = 0;
         (fullAt.size() < backgrounds.size() || junkAsks() < 2) && std::chrono::steady_clock::now() < wallLimit;
         ++frame) {
        Frame();
        for (const std::string& name : backgrounds) {
            // Only the first sighting is kept. Seen in the same frame, the two numbers would be
            // equal and the strict comparison further down would fail, so the reduced copy has to
            // come at least a frame earlier.
            if (!smallAt.count(name) && Saved(ThemeHelper::GetThumbnail(name)))
                smallAt[name] = frame;
            if (!fullAt.count(name) && Saved(name))
                fullAt[name] = frame;
        }
    }
    // The junk background is fetched again after the back-off and never finishes the run.
    EXPECT_TRUE(download.IsRunning());
    // The run would go on retrying junk.jpg; stopping it also keeps the request count at the two
    // checked below.
    download.Stop();

    // The catalogue in use and on the device is the server's.
    EXPECT_EQ(ThemeHelper::GetPlayBackgrounds(),
              (std::vector<std::string>{"theme/background/a.jpg", "theme/background/b.PNG", "theme/background/c.png",
                                        "theme/background/junk.jpg"}));
    EXPECT_EQ(ThemeHelper::GetPokerFronts().back(), "theme/cardfront/g.json");
    // Stored as sent, with the bare names; the folders are added only to the lists in memory.
    EXPECT_EQ(SavedBytes("themeConfig.json"), serverText);

    for (const std::string& name : backgrounds) {
        SCOPED_TRACE(name);
        // Checked first because operator[] would quietly insert a frame number 0 for a missing
        // name.
        ASSERT_TRUE(smallAt.count(name) && fullAt.count(name));
        EXPECT_LT(smallAt[name], fullAt[name]);
        auto small = engine::ImageData::Decode(
            Corvane::Files::FileHelper::ReadBytes((root / "files" / ThemeHelper::GetThumbnail(name)).string()).value());
        ASSERT_TRUE(small);
        auto full =
            engine::ImageData::Decode(Corvane::Files::FileHelper::ReadBytes((root / "files" / name).string()).value());
        // Whole-number division: 91 by 152 gives 30 by 50, the same as 90 by 150.
        EXPECT_EQ(small->Width(), full->Width() / 3);
        EXPECT_EQ(small->Height(), full->Height() / 3);
    }
    // PNG only for an extension of exactly ".png"; the capitals stay in the name.
    EXPECT_TRUE(IsJpeg(SavedBytes("theme/background/b_small.PNG")));
    EXPECT_TRUE(IsPng(SavedBytes("theme/background/c_small.png")));
    EXPECT_EQ(
        SavedBytes("theme/cardbackground/y.png"),
        Bytes(Corvane::Files::FileHelper::ReadBytes((root / "server/theme/cardbackground/y.png").string()).value()));
    EXPECT_TRUE(Saved("theme/cardfront/g.json"));
    // Shipped entries are not fetched; the damaged one is neither saved nor kept quiet about.
    for (const auto& seen : server->Seen("address")) {
        EXPECT_NE(seen["path"], "theme/background/a.jpg");
        EXPECT_NE(seen["path"], "theme/cardbackground/x.png");
    }
    EXPECT_FALSE(Saved("theme/background/junk.jpg"));
    EXPECT_FALSE(Saved("theme/background/junk_small.jpg"));
    std::string lastTag;
    // Each match overwrites the one before, so the tag of the latest request remains.
    for (const auto& seen : server->Seen("address"))
        if (seen["path"] == "theme/background/junk.jpg")
            lastTag = seen["headers"].value("___tag", "");
    EXPECT_EQ(junkAsks(), 2);
    EXPECT_EQ(lastTag, SolitaireHelper::TOBase64("damaged file"));

    // A downloaded choice now loads.
    ThemeHelper::UpdatePlayBackground(2);
    // Index 2 is c.png, which only the server's catalogue has; the shipped one lists a single
    // background.
    ASSERT_TRUE(ThemeHelper::PlayBackgroundSprite());
    EXPECT_EQ(ThemeHelper::PlayBackgroundSprite()->name, "theme/background/c.png");
}

} // namespace

namespace {

TEST_F(ThemeHelperDownloadTest, ADamagedServerCatalogueIsNeitherUsedNorStored)
{
    Write(root / "server/themeConfig.json", R"({"desktops": ["a.jpg", )");
    Serve();
    engine.Routines().Start(ThemeHelper::Initialize());
    const auto shipped = ThemeHelper::Config();
    auto download = engine.Routines().Start(ThemeHelper::StartDownload());
    const auto wallLimit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Unlike the run that keeps retrying junk.jpg, this one ends by itself, so the loop can wait
    // for IsRunning; the time limit only guards against a hang.
    while (download.IsRunning() && std::chrono::steady_clock::now() < wallLimit)
        Frame();
    // Every shipped entry is on the device, so the run ends with nothing fetched.
    EXPECT_FALSE(download.IsRunning());
    EXPECT_EQ(ThemeHelper::Config(), shipped);
    EXPECT_FALSE(Saved("themeConfig.json"));
    EXPECT_EQ(server->Seen("address").size(), 1u);
    EXPECT_EQ(LogLinesContaining("catalogue is damaged"), 1);
}

} // namespace

namespace {

TEST_F(ThemeHelperDownloadTest, FilesLeftDamagedOnTheDeviceCountAsAbsentAndAreFetchedAgain)
{
    // What a full disk left behind: an empty background, one cut short, a face package cut part way.
    Write(root / "files/theme/background/b.PNG", "");
    // 60 bytes keep the 8-byte signature and the whole 25-byte header chunk, so the file still
    // begins like a PNG and the damage lies in what follows.
    Write(root / "files/theme/background/c.png", Png(91, 152).substr(0, 60));
    // The cut falls inside the first base64 value, so the JSON never closes.
    Write(root / "files/theme/cardfront/g.json", Package().substr(0, 40));
    // The counterpart to the three above: a whole file that is on the device without having been
    // shipped, so it must not be requested.
    Write(root / "files/theme/cardbackground/y.png", Png(131, 190));
    Serve();
    engine.Routines().Start(ThemeHelper::Initialize());
    auto download = engine.Routines().Start(ThemeHelper::StartDownload());
    auto onServer = [&](const std::string& name) {
        return Bytes(Corvane::Files::FileHelper::ReadBytes((root / "server" / name).string()).value());
    };
    // Equality with the server's bytes is asked for, not mere presence, because the damaged files
    // exist from the start.
    auto mended = [&] {
        return SavedBytes("theme/background/b.PNG") == onServer("theme/background/b.PNG") &&
               SavedBytes("theme/background/c.png") == onServer("theme/background/c.png") &&
               SavedBytes("theme/cardfront/g.json") == onServer("theme/cardfront/g.json");
    };
    const auto wallLimit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!mended() && std::chrono::steady_clock::now() < wallLimit)
        Frame();
    // junk.jpg keeps the run alive, so it is stopped here instead of waited out.
    download.Stop();
    EXPECT_TRUE(mended());
    for (const auto& seen : server->Seen("address"))
        EXPECT_NE(seen["path"], "theme/cardbackground/y.png") << "a whole file is not fetched again";

    // A damaged picture found when it is chosen is dropped, so the next run fetches it.
    Write(root / "files/theme/background/c.png", "");
    ThemeHelper::UpdatePlayBackground(2);
    EXPECT_FALSE(Saved("theme/background/c.png"));
}

} // namespace
