// The game against a content server gone wrong, one fault for every kind of
// download it makes (the catalogue, card backs and table backgrounds, face
// packages), on the simulated clock. In every case the table stays playable,
// the download is retried on its back-off and not in a burst, nothing lands
// outside the data folder, and no file that is not the server's whole file is
// saved.
#include "../game/ContentServerProcess.h"
#include "GameRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>

namespace {

namespace fs = std::filesystem;

const fs::path kServerContent = fs::path(SOLITAIRE_EXE).parent_path() / "server-content";

// The game's downloads begin 5 s after the start and a failed attempt waits
// 13, 15, 21, 39 ... s. The simulated clock may run ahead of a slow transfer
// but never behind it, so over the span a failing file is asked for at least
// twice and at most as often as the waits allow.
constexpr double kSpan = 60;
constexpr double kFirstDownload = 5;
constexpr double kBackOffs[] = {13, 15, 21, 39, 93};

int MostAttempts()
{
    int attempts = 1;
    double at = kFirstDownload;
    for (double wait : kBackOffs)
        if ((at += wait) <= kSpan)
            ++attempts;
    return attempts;
}

struct Kind {
    const char* name;
    const char* prefix; // the served paths the fault hits
    // A damaged catalogue is dropped until the next start; a damaged picture
    // or face package is fetched again.
    bool refetchesDamaged;
};

const Kind kKinds[] = {
    {"Catalogue", "themeConfig.json", false},
    {"CardBack", "theme/cardbackground/", true},
    {"Background", "theme/background/", true},
    {"FacePackage", "theme/cardfront/", true},
};

enum class Outcome {
    Failed,  // the attempt fails at once: retried on the back-off
    Held,    // the transfer stays open: one attempt over the span
    Damaged, // a whole answer that is not the file
    Whole,   // the announced length is the whole file: it arrives
};

struct Fault {
    const char* name;
    std::vector<std::string> options;
    Outcome outcome;
};

const Fault kFaults[] = {
    {"NotFound", {"--error", "always:404"}, Outcome::Failed},
    {"ServerError", {"--error", "always:500"}, Outcome::Failed},
    {"NeverAnswers", {"--hang", "always"}, Outcome::Held},
    {"Trickle", {"--trickle", "always"}, Outcome::Held},
    {"CutShort", {"--cut-short", "always"}, Outcome::Failed},
    {"LargerThanAnnounced", {"--oversize", "always"}, Outcome::Whole},
    {"UrlWithheld", {"--withhold", "always"}, Outcome::Failed},
    {"AnswerNotJson", {"--not-json", "always"}, Outcome::Failed},
    {"BodyNotTheFile", {"--garbage", "always"}, Outcome::Damaged},
    {"FileScheme", {"--bad-scheme", "always"}, Outcome::Failed},
    {"FtpScheme", {"--ftp-scheme", "always"}, Outcome::Failed},
    {"UrlOutsideTheFolders", {"--outside", "always"}, Outcome::Failed},
    {"RedirectLoop", {"--redirect-loop", "always"}, Outcome::Failed},
    {"GzipBomb", {"--gzip-bomb", "always"}, Outcome::Failed},
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

bool Retried(const Kind& kind, const Fault& fault)
{
    return fault.outcome == Outcome::Failed || (fault.outcome == Outcome::Damaged && kind.refetchesDamaged);
}

std::optional<std::string> Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

class ContentFaultScenario : public testing::TestWithParam<std::tuple<Kind, Fault>> {};

TEST_P(ContentFaultScenario, TheGameStaysPlayableRetriesOnItsBackOffAndSavesNothingBroken)
{
    const auto& [kind, fault] = GetParam();
    if (!fs::exists(kServerContent / "themeConfig.json"))
        GTEST_SKIP() << "no theme art at " << kServerContent << " (build the theme_catalogue target)";
    GameRun run;
    std::vector<std::string> options = fault.options;
    options.insert(options.end(), {"--only", kind.prefix});
    ContentServerProcess server(kServerContent, run.DataDir(), options);
    ASSERT_TRUE(server.Running());
    const fs::path outside = run.DataDir().parent_path();
    const bool themeOutsideBefore = fs::exists(outside / "theme") || fs::exists(outside / "themeConfig.json");

    std::string script = "wait 3\n";
    for (int i = 0; i < 6; ++i)
        script += "play " + std::to_string(i) + "\nwait " + std::to_string((kSpan - 3) / 6) + "\n";
    script += "quit\n";
    ASSERT_EQ(run.Run(script, {"--content-server", server.Base()}), 0) << run.Log();

    // Playable: every frame of the script ran and the moves were counted.
    auto game = run.Record("_SOLITAIRE_GAME_DATA_2");
    ASSERT_TRUE(game) << run.Log();
    EXPECT_GE((*game)["gameStepNumber"].get<int>(), 3) << run.Log();

    // On the back-off: each faulted file is asked for as often as the waits allow.
    std::map<std::string, int> asked;
    for (const auto& seen : server.Seen("address")) {
        const std::string path = seen["path"];
        if (StartsWith(path, kind.prefix))
            ++asked[path];
    }
    ASSERT_FALSE(asked.empty()) << "the faulted kind was never asked for";
    for (const auto& [path, count] : asked) {
        if (Retried(kind, fault)) {
            EXPECT_GE(count, 2) << path << " was not fetched again";
            EXPECT_LE(count, MostAttempts()) << path << " was fetched again sooner than its back-off";
        } else {
            EXPECT_EQ(count, 1) << path;
        }
        if (fault.outcome == Outcome::Whole) {
            EXPECT_TRUE(fs::exists(run.DataDir() / "files" / path)) << path << " did not arrive";
        }
    }

    // Saved files are whole copies of the server's, and only inside the data folder.
    const fs::path files = run.DataDir() / "files";
    if (fs::exists(files))
        for (const auto& entry : fs::recursive_directory_iterator(files)) {
            if (!entry.is_regular_file())
                continue;
            const std::string relative = fs::relative(entry.path(), files).generic_string();
            // Reduced copies of the backgrounds are made on the device from a whole download.
            if (relative.find("_small.") != std::string::npos || !StartsWith(relative, kind.prefix))
                continue;
            EXPECT_EQ(Bytes(entry.path()), Bytes(kServerContent / relative)) << relative << " is not the server's file";
        }
    if (!themeOutsideBefore) {
        EXPECT_FALSE(fs::exists(outside / "theme"));
        EXPECT_FALSE(fs::exists(outside / "themeConfig.json"));
    }
}

INSTANTIATE_TEST_SUITE_P(Matrix, ContentFaultScenario,
                         testing::Combine(testing::ValuesIn(kKinds), testing::ValuesIn(kFaults)),
                         [](const testing::TestParamInfo<ContentFaultScenario::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
