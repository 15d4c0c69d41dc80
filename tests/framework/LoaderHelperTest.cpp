/*
 * Checks how LoaderHelper opens bundles and finds assets in them, with the shipped list in
 * StreamAssetHelper deciding which bundles may open. The fixture writes zip files and packaged
 * copies into a temporary folder and installs a BundleAssetProvider over both. Its tests call
 * OpenShipped() first, because a bundle missing from the list is not opened, then load bundles and
 * ask for assets. Loading runs as a routine, so RunToEnd steps the engine until it has finished.
 */
#include "framework/Loaders/LoaderHelper.h"
#include "engine/assets/BundleAssetProvider.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "framework/Helpers/EmptyScript.h"
#include "framework/Helpers/StreamAssetHelper.h"

#include "../engine/TestZip.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using Corvane::Helpers::StreamAssetHelper;
using Corvane::Loaders::AssetKind;
using Corvane::Loaders::LoaderHelper;
namespace fs = std::filesystem;

namespace {

std::string Text(const std::optional<std::vector<uint8_t>>& bytes)
{
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

void WriteFile(const fs::path& file, const std::string& text)
{
    // An ofstream does not create folders, and without them the write would fail silently.
    fs::create_directories(file.parent_path());
    // The unnamed stream closes at the end of the statement, so the file is complete for the next
    // reader. Binary mode keeps the "\r\n" of the list as written.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

class LoaderHelperTest : public ::testing::Test {
protected:
    LoaderHelperTest()
    {
        engine::SetLogToStderr(false);
        // The lines are collected so that a test can count what was logged.
        listener = engine::AddLogListener([this](engine::LogKind, const std::string& line) { log.push_back(line); });
        TestZip common;
        common.Add("templates/Vertical/PlayScene.json", "{\"name\":\"table\"}");
        // Ends in "dk.png" as well and goes in before the real one, so a search by plain text
        // ending would return the wrong sprite.
        common.Add("sprites/xdk.png", "not dk");
        common.Add("sprites/ui/DK.png", "dk");
        // Starts with a UTF-8 byte order mark, which LoadText has to drop.
        common.Add("Localization.json", "\xEF\xBB\xBF{}");
        common.Save(files / "GooglePlay/common.assetbundle");
        TestZip theme;
        theme.Add("Audio/level_result.wav", "fanfare");
        theme.Save(files / "GooglePlay/classic_2026.assetbundle");
        // Backslashes, trailing spaces, a blank line and Windows line ends are there on purpose:
        // the list must work in spite of them.
        WriteFile(resources / "local_paths",
                  "GooglePlay\\common.assetbundle  \r\n\r\nGooglePlay/classic_2026.assetbundle\r\n");
        // Lives only among the packaged resources, so finding it proves the way past the bundles.
        WriteFile(resources / "templates/Horizontal/PlayScene.json", "{\"name\":\"fallback\"}");
        provider = std::make_unique<engine::BundleAssetProvider>(engine::PackagedResources({resources}), files);
        services.assets = provider.get();
        services.streamingAssetsPath = files;
        holder = engine.CreateObject("loader")->AddComponent<Corvane::Helpers::EmptyScript>();
    }
    ~LoaderHelperTest() override
    {
        // The list is static and outlives the fixture, so it is emptied for the next test.
        StreamAssetHelper::SetFromText("");
        // The listener captures this fixture and must be gone before the log it fills.
        engine::RemoveLogListener(listener);
        engine::SetLogToStderr(true);
    }

    // Runs the routine to its end, frame by frame.
    void RunToEnd(engine::Routine routine)
    {
        bool done = false;
        // Takes its values as parameters, which are kept in the coroutine frame. Captures would
        // live in the lambda object instead and dangle if the routine outlived it.
        auto wrapper = [](engine::Routine inner, bool* finished) -> engine::Routine {
            co_await std::move(inner);
            *finished = true;
        };
        holder->StartRoutine(wrapper(std::move(routine), &done));
        int frames = 0;
        // The cap turns a routine that never ends into a failed check after 100 frames instead of
        // a test that hangs.
        while (!done && frames < 100) {
            engine.Step(1.0 / 60);
            engine.EndFrame();
            ++frames;
        }
        EXPECT_TRUE(done);
    }
    void OpenShipped() { RunToEnd(StreamAssetHelper::Initialize()); }

    // The order of the members matters. The two paths are built from the folder and the scope from
    // the services. On the way out the engine goes first, while services and provider still stand,
    // and the folder last.
    TempFolder folder;
    fs::path files = fs::path(folder.Path()) / "files";
    fs::path resources = fs::path(folder.Path()) / "resources";
    std::unique_ptr<engine::BundleAssetProvider> provider;
    engine::Services services;
    engine::ServicesScope scope{services};
    engine::Engine engine;
    // Exists to run the routines. The fixture does not delete it.
    Corvane::Helpers::EmptyScript* holder = nullptr;
    std::vector<std::string> log;
    int listener = 0;
};

TEST(StreamAssetHelperTest, ShippedListLinesTurnBackslashesAndLoseTrailingSpaceButBlankLinesStay)
{
    struct Case {
        const char* text;
        std::vector<std::string> paths;
    };
    // "\n", "\r\n" and a lone "\r" all end a line, and a break at the very end adds no entry.
    // Spaces and tabs at the end of a line are cut, so "a\n\n  \nb\n" gives four entries: "a", two
    // empty ones and "b".
    const Case cases[] = {
        {"GooglePlay\\common.assetbundle\n", {"GooglePlay/common.assetbundle"}},
        {"a.csv \t\r\nb.csv", {"a.csv", "b.csv"}},
        {"a\n\n  \nb\n", {"a", "", "", "b"}},
        {"theme\\cardfront\\classic.json\rthemeConfig.json\r\n", {"theme/cardfront/classic.json", "themeConfig.json"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        StreamAssetHelper::SetFromText(c.text);
        EXPECT_EQ(StreamAssetHelper::LocalPaths(), c.paths) << c.text;
    }
    StreamAssetHelper::SetFromText("Theme.json\n");
    EXPECT_TRUE(StreamAssetHelper::IsAtLocal("Theme.json"));
    // The list is compared with letter case, unlike the name given to LoadingBundle.
    EXPECT_FALSE(StreamAssetHelper::IsAtLocal("theme.json"));
    StreamAssetHelper::SetFromText("");
}

TEST_F(LoaderHelperTest, InitializeReadsThePackagedListAndABundleOpensOnce)
{
    OpenShipped();
    EXPECT_EQ(StreamAssetHelper::LocalPaths(),
              (std::vector<std::string>{"GooglePlay/common.assetbundle", "", "GooglePlay/classic_2026.assetbundle"}));
    // Reading the list opens no bundle yet.
    EXPECT_EQ(Text(LoaderHelper::GetAsset("dk.png", AssetKind::Sprite)), "<none>");

    RunToEnd(LoaderHelper::LoadingBundle("common.assetbundle"));
    RunToEnd(LoaderHelper::LoadingBundle("common.assetbundle"));
    RunToEnd(LoaderHelper::LoadingBundle("COMMON.assetbundle")); // the same file by name
    // Three requests leave one entry, in the spelling of the first.
    EXPECT_EQ(LoaderHelper::OpenBundles(), std::vector<std::string>{"common.assetbundle"});
    RunToEnd(LoaderHelper::LoadingBundle("classic_2026.assetbundle"));
    EXPECT_EQ(LoaderHelper::OpenBundles(),
              (std::vector<std::string>{"common.assetbundle", "classic_2026.assetbundle"}));
    EXPECT_EQ(Text(LoaderHelper::GetAsset("Audio/level_result.wav", AssetKind::Sound)), "fanfare");
}

TEST_F(LoaderHelperTest, ABundleNotInTheShippedListIsNotOpenedEvenWhenTheFileIsThere)
{
    // The file is a valid archive in the right folder, so the list alone can keep it closed.
    TestZip local;
    local.Add("templates/loading_canvas_vertical.json", "{}");
    local.Save(files / "GooglePlay/local.assetbundle");
    OpenShipped();
    RunToEnd(LoaderHelper::LoadingBundle("local.assetbundle"));
    EXPECT_TRUE(LoaderHelper::OpenBundles().empty());
    EXPECT_FALSE(LoaderHelper::GetAsset("loading_canvas_vertical", AssetKind::Template));
}

TEST_F(LoaderHelperTest, AssetsAreFoundByTheNameRuleAndTemplatesGetTheirExtension)
{
    OpenShipped();
    RunToEnd(LoaderHelper::LoadingBundle("common.assetbundle"));
    // The name has to match whole parts of the path, without regard to case: "dk.png" finds
    // sprites/ui/DK.png and passes over sprites/xdk.png.
    EXPECT_EQ(Text(LoaderHelper::GetAsset("dk.png", AssetKind::Sprite)), "dk");
    EXPECT_EQ(Text(LoaderHelper::GetAsset("xdk.png", AssetKind::Sprite)), "not dk");
    // The Template kind adds ".json", which makes the name a tail of
    // templates/Vertical/PlayScene.json. The Text kind searches for the name as given and finds
    // nothing.
    EXPECT_EQ(Text(LoaderHelper::GetAsset("Vertical/PlayScene", AssetKind::Template)), "{\"name\":\"table\"}");
    EXPECT_EQ(Text(LoaderHelper::GetAsset("Vertical/PlayScene", AssetKind::Text)), "<none>");
    // Not in any bundle: the packaged copy.
    EXPECT_EQ(Text(LoaderHelper::GetAsset("Horizontal/PlayScene", AssetKind::Template)), "{\"name\":\"fallback\"}");
    EXPECT_EQ(LoaderHelper::LoadText("Localization.json"), "{}");
    // LoadText gives an empty text for a missing asset, where GetAsset gives no value.
    EXPECT_EQ(LoaderHelper::LoadText("missing.json"), "");
}

TEST_F(LoaderHelperTest, ADamagedBundleLeavesThePackagedCopiesAndSaysSoOnce)
{
    // Overwrites the good archive from the fixture, while the list still names it.
    WriteFile(files / "GooglePlay/common.assetbundle", "this is not a zip archive");
    OpenShipped();
    RunToEnd(LoaderHelper::LoadingBundle("common.assetbundle"));
    EXPECT_TRUE(LoaderHelper::OpenBundles().empty());
    int lines = 0;
    // The failure is counted, not just looked for: a second line for the same bundle fails the
    // test as well.
    for (const auto& line : log)
        lines += line.find("common.assetbundle cannot be opened") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(Text(LoaderHelper::GetAsset("Horizontal/PlayScene", AssetKind::Template)), "{\"name\":\"fallback\"}");
    // This sprite was in the damaged bundle alone and has no packaged copy to fall back to.
    EXPECT_FALSE(LoaderHelper::GetAsset("dk.png", AssetKind::Sprite));
}

} // namespace
