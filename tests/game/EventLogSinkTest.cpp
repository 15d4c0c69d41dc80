// The stand-in analytics service's event log: lines in order with their
// parameters, rotation at the size limit, and a folder that cannot be written.
#include "LooseFileFolders.h"

#include "game/helpers/AnalyticsHelper.h"
#include "game/services/EventLogSink.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Parses one JSON object per line, keeping the keys in file order so that dump() can be compared
// as text. A missing file reads as no lines, because the first getline fails.
std::vector<nlohmann::ordered_json> Lines(const fs::path& file)
{
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

class EventLogSinkTest : public LooseFileTest {
protected:
    // The clock lambda reads the fixture's now at each call, so a test moves the app clock by
    // assigning to it. The lambda holds this, so a sink must not call it after the fixture is
    // gone.
    std::unique_ptr<EventLogSink> Sink(const fs::path& folder, std::size_t rotateBytes = EventLogSink::kRotateBytes)
    {
        auto sink = std::make_unique<EventLogSink>(
            engine.MainQueue(), folder, [this] { return now; }, rotateBytes);
        sink->SetCollectionEnabled(true);
        return sink;
    }
    double now = 12.5;
};

TEST_F(EventLogSinkTest, EventsAreWrittenInOrderWithTheirParametersAndTheAppClock)
{
    auto sink = Sink(root / "analytics");
    sink->LogEvent("play_solitaire", {{"value", 1}});
    now = 13.25;
    // The clock moved before the flush, yet the first event keeps 12.5: the time is taken when an
    // event is logged, not when it is written.
    sink->LogEvent("GameStep", {{"value", 20}, {"level", 3}});
    sink->LogEvent("install_player", {});
    sink->Flush();
    auto lines = Lines(root / "analytics" / EventLogSink::kFileName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].dump(), R"({"name":"play_solitaire","parameters":{"value":1},"time":12.5})");
    EXPECT_EQ(lines[1].dump(), R"({"name":"GameStep","parameters":{"value":20,"level":3},"time":13.25})");
    EXPECT_EQ(lines[2].dump(), R"({"name":"install_player","parameters":{},"time":13.25})");
}

TEST_F(EventLogSinkTest, NothingIsWrittenWhileCollectionIsOff)
{
    auto sink = Sink(root / "analytics");
    // Sink() has already turned collection on, so it is turned off again before the event.
    sink->SetCollectionEnabled(false);
    sink->LogEvent("play_daily", {});
    sink->Flush();
    EXPECT_FALSE(fs::exists(root / "analytics" / EventLogSink::kFileName));
}

TEST_F(EventLogSinkTest, ALogAboutToPassTheLimitMakesRoomByRenamingTheOldOne)
{
    // A GameStep line takes 66 characters and its newline, so ten come to about 670 bytes against
    // a limit of 200, and the log has to be renamed more than once.
    auto sink = Sink(root / "analytics", 200);
    for (int i = 1; i <= 10; ++i)
        sink->LogEvent("GameStep", {{"value", i}, {"level", 1}});
    sink->Flush();
    auto current = Lines(root / "analytics" / EventLogSink::kFileName);
    auto old = Lines(root / "analytics" / EventLogSink::kOldFileName);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(old.empty());
    EXPECT_LE(fs::file_size(root / "analytics" / EventLogSink::kFileName), 200u);
    EXPECT_EQ(current.back()["parameters"]["value"], 10);
    // The old log ends where the current one begins.
    EXPECT_EQ(old.back()["parameters"]["value"].get<int>() + 1, current.front()["parameters"]["value"].get<int>());
}

TEST_F(EventLogSinkTest, AFolderThatCannotBeWrittenDropsTheEventsWithOneLogLine)
{
    // No folder can be made beneath a regular file, whatever rights the user has, so this fails
    // the same way on each machine.
    Write(root / "blocked", "a file where the folder should be");
    auto sink = Sink(root / "blocked" / "analytics");
    for (int i = 0; i < 3; ++i)
        sink->LogEvent("play_daily", {});
    sink->Flush();
    // The sink was given the engine's main queue, so a frame runs before the log lines are
    // counted.
    Step(1.0 / 60);
    EXPECT_EQ(LogLinesContaining("cannot be written; events are dropped"), 1);
}

TEST_F(EventLogSinkTest, TheHelperSendsOnlyOnceTheServicesAnswerAvailable)
{
    // Runs the helper's life once with its own folder, and returns the event names that reached
    // the file. Shutdown comes last, after the file is read and before the next run hands over
    // another sink.
    auto run = [this](bool available) {
        fs::path folder = root / (available ? "on" : "off");
        AnalyticsHelper::Initialized(Sink(folder), nullptr, available);
        AnalyticsHelper::LogEvent("before_the_answer");
        // Waits for the services' answer over at most 20 frames with a short sleep in each, so the
        // loop also ends when the flag stays unset.
        for (int i = 0; i < 20 && !AnalyticsHelper::analytics_initialized; ++i) {
            Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Drops the lines of the start-up and the early event, so the counts below cover just the
        // two events that follow.
        logLines.clear();
        AnalyticsHelper::LogEvent("play_daily");
        AnalyticsHelper::LogEvent("play_solitaire", 4);
        EXPECT_EQ(LogLinesContaining("[Analytics][LogEvent]</color> play_daily"), 1);
        EXPECT_EQ(LogLinesContaining("[Analytics][LogEvent]</color> play_solitaire,4"), 1);
        static_cast<EventLogSink*>(AnalyticsHelper::Analytics())->Flush();
        std::vector<std::string> names;
        for (const auto& line : Lines(folder / EventLogSink::kFileName))
            names.push_back(line["name"]);
        AnalyticsHelper::Shutdown();
        return names;
    };
    EXPECT_EQ(run(true), (std::vector<std::string>{"play_daily", "play_solitaire"}));
    // The helper's own log lines appear in both runs; only the file tells whether the events were
    // sent.
    EXPECT_TRUE(run(false).empty());
}

} // namespace
