/*
 * Launches the game binary as a child process in a private temp folder and reads back what it
 * leaves there. Start writes the script, spawns the child and keeps its pid; Finish reaps it and
 * loads the log, and Run does both in turn. Preferences pass between test and game through
 * prefs.sqlite3 in that folder, so a prepared record has to be stored before the start. The free
 * functions build and walk the linked card list of a saved table, and ScreenDump searches the JSON
 * that a script dumped.
 */
#include "GameRun.h"

#include <algorithm>

#include "engine/store/SqlitePrefsStore.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {
// The random number in the name gives a GameRun its own folder, so one test's preferences and log
// do not show up in another's.
std::filesystem::path FreshDir()
{
    std::random_device random;
    auto dir = std::filesystem::temp_directory_path() / ("solitaire-scenario-" + std::to_string(random()));
    std::filesystem::create_directories(dir);
    return dir;
}
} // namespace

GameRun::GameRun() : dataDir_(FreshDir()) {}

GameRun::~GameRun()
{
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the test program. KEEP_SCENARIO_DIRS keeps the folder when set to anything, even
    // an empty value.
    std::error_code error;
    if (!getenv("KEEP_SCENARIO_DIRS"))
        std::filesystem::remove_all(dataDir_, error);
}

void GameRun::WriteFile(const std::string& relative, const std::string& content)
{
    auto path = dataDir_ / relative;
    // An ofstream does not create folders, so without this a path such as "files/x.csv" would fail
    // to open.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Gives -1 when the process could not be spawned, which no exit code or signal result from Finish
// can equal.
int GameRun::Run(const std::string& script, const std::vector<std::string>& extraArgs)
{
    if (!Start(script, extraArgs))
        return -1;
    return Finish();
}

// True means only that the process was spawned, not that the game is ready; WaitFor covers that.
// Only one pid is held, so a started game has to go through Finish or Kill before the next Start.
bool GameRun::Start(const std::string& script, const std::vector<std::string>& extraArgs)
{
    auto scriptPath = dataDir_ / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the child is spawned.
    std::ofstream(scriptPath) << script;
    auto logPath = dataDir_ / "log.txt";
    std::vector<std::string> args = {SOLITAIRE_EXE,     "--headless", "--data-dir",
                                     dataDir_.string(), "--script",   scriptPath.string()};
    if (!tutorial)
        args.push_back("--no-tutorial");
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    if (!celebrations && std::find(extraArgs.begin(), extraArgs.end(), "--celebration") == extraArgs.end()) {
        args.push_back("--celebration");
        args.push_back("off");
    }
    // The stand-in ads network fills nothing unless the test sets its knobs,
    // so an ad never covers a screen a script is driving.
    bool adsChosen = std::any_of(extraArgs.begin(), extraArgs.end(), [](const std::string& a) {
        // rfind with position 0 is a prefix test. One argument beginning with either prefix is
        // enough to leave out the no-fill default.
        return a.rfind("--ads-", 0) == 0 || a.rfind("--consent-", 0) == 0;
    });
    if (!adsChosen)
        args.push_back("--ads-no-fill");
    // These pointers refer to the strings inside args, so args must not change from here until
    // posix_spawn has returned. The closing null pointer marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2, stderr, becomes the log that Finish reads, emptied at each start. Descriptor
    // 1, stdout, is discarded.
    posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Screenshots named by the script land in the data folder.
    posix_spawn_file_actions_addchdir_np(&actions, dataDir_.c_str());
    pid_t pid = 0;
    // The child changes folder before it executes the binary, so a relative SOLITAIRE_EXE would be
    // looked up inside the data folder. Failure comes back as a nonzero return value.
    int spawned = posix_spawn(&pid, SOLITAIRE_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    pid_ = pid;
    return true;
}

// The deadline is checked only between calls, so a slow `ready` can overrun it, and with zero or
// negative seconds `ready` is not called. The steady clock keeps changes of the system time out of
// the limit.
bool GameRun::WaitFor(const std::function<bool()>& ready, double seconds)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (ready())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void GameRun::Kill()
{
    // The check matters: kill with pid -1 would signal every process this user may signal.
    if (pid_ > 0)
        kill(pid_, SIGKILL);
    // Reaps the killed child, so it does not stay a zombie, and loads the log as far as it was
    // written.
    Finish();
}

// Blocks until the child ends, with no time limit. Without a running child it returns -1 and
// leaves the previous log in place.
int GameRun::Finish()
{
    if (pid_ <= 0)
        return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    // Forgets the reaped pid, which the system may give to another process, so a later Kill or
    // Finish does nothing to it.
    pid_ = -1;
    std::ifstream in(dataDir_ / "log.txt");
    std::stringstream text;
    text << in.rdbuf();
    log_ = text.str();
    // A normal exit gives its own code; a signal gives 128 plus its number, as in a shell, so
    // SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void GameRun::SetPref(const std::string& key, const std::string& value)
{
    engine::SqlitePrefsStore store(dataDir_ / "prefs.sqlite3");
    store.Set(key, value);
    store.Flush();
}

std::optional<std::string> GameRun::Pref(const std::string& key) const
{
    // Opens the store anew at each call, which lets a WaitFor condition poll values while the game
    // is still running.
    engine::SqlitePrefsStore store(dataDir_ / "prefs.sqlite3");
    return store.Get(key);
}

std::optional<nlohmann::json> GameRun::Record(const std::string& key) const
{
    auto text = Pref(key);
    if (!text)
        return std::nullopt;
    // With exceptions off, broken text gives a discarded value instead of a throw. The valid text
    // "null" still returns a JSON null, not nullopt.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    return json;
}

std::optional<engine::ImageData> GameRun::Picture(const std::string& name) const
{
    std::ifstream in(dataDir_ / name, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return engine::ImageData::Decode(bytes);
}

// Slots must lie in 0 to 51, with slots and cards distinct. {{0, 51}} gives "51,0,1,...,50". A
// card listed twice would appear twice and push the highest unlisted card out.
std::string DealLine(const std::vector<std::pair<int, int>>& slotToCard)
{
    std::array<int, 52> deal;
    deal.fill(-1);
    std::set<int> used;
    for (auto [slot, card] : slotToCard) {
        deal[slot] = card;
        used.insert(card);
    }
    int next = 0;
    for (auto& d : deal) {
        if (d >= 0)
            continue;
        while (used.count(next))
            ++next;
        d = next++;
    }
    std::string line;
    for (size_t i = 0; i < deal.size(); ++i)
        line += (i ? "," : "") + std::to_string(deal[i]);
    return line;
}

// Slots number the cards in the order given, and 52 stands for "no card" in the links. Two cards
// on stack 0 get slots 0 and 1: slot 0 has child 1 and parent 52, slot 1 has child 52 and parent
// 0, and bottoms[0] is 0. At most 13 stacks fit, and they must hold 52 cards in total for the
// stack entries to start at index 52, where StackSlots looks.
nlohmann::json TableRecord(const std::vector<std::vector<TableCardSpec>>& stacks, const nlohmann::json& fields)
{
    nlohmann::json cards = nlohmann::json::array();
    std::vector<int> bottoms(13, 52);
    struct Entry {
        int card, stack, child, parent;
        bool face;
    };
    std::vector<Entry> entries;
    for (int stack = 0; stack < static_cast<int>(stacks.size()); ++stack) {
        int parent = 52;
        for (auto& c : stacks[stack]) {
            int slot = static_cast<int>(entries.size());
            if (parent == 52)
                bottoms[stack] = slot;
            else
                entries[parent].child = slot;
            entries.push_back({c.card, stack, 52, parent, c.faceUp});
            parent = slot;
        }
    }
    nlohmann::json list = nlohmann::json::array();
    for (auto& e : entries)
        list.push_back({{"poker_index", e.card},
                        {"poker_current_index", e.stack},
                        {"poker_child_index", e.child},
                        {"poker_parent_index", e.parent},
                        {"is_face", e.face}});
    // One entry per stack follows the cards, and its child is the bottom card's slot, or 52 for an
    // empty stack.
    for (int stack = 0; stack < 13; ++stack)
        list.push_back({{"poker_index", 0},
                        {"poker_current_index", 0},
                        {"poker_child_index", bottoms[stack]},
                        {"poker_parent_index", 0},
                        {"is_face", false}});
    nlohmann::json record = {{"gameState", 2}, {"PlayCount", 5}, {"poker_index_list", list}};
    for (auto& [key, value] : fields.items())
        record[key] = value;
    return record;
}

std::vector<std::vector<TableCardSpec>> OneCardFromAWin()
{
    // Suit 0 stops at rank 12, so the stacks hold 12 + 39 + 1 = 52 cards. The king comes last and
    // TableRecord gives it slot 51.
    std::vector<std::vector<TableCardSpec>> stacks(13);
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= (suit == 0 ? 12 : 13); ++rank)
            stacks[suit].push_back({suit * 13 + rank - 1, true});
    stacks[4].push_back({12, true});
    return stacks;
}

int SlotOf(const nlohmann::json& record, int card)
{
    auto& list = record["poker_index_list"];
    // Stops at 52 because the stack entries behind the cards also carry poker_index 0 and would
    // pass for card 0.
    for (int slot = 0; slot < 52 && slot < static_cast<int>(list.size()); ++slot)
        if (list[slot]["poker_index"] == card)
            return slot;
    return -1;
}

std::vector<int> StackSlots(const nlohmann::json& record, int stack)
{
    std::vector<int> slots;
    auto& list = record["poker_index_list"];
    if (list.size() != 65)
        return slots;
    // Follows child links up from the stack's entry. The size limit ends the walk on a looped
    // chain, which then returns 53 slots, more than a deck holds.
    for (int at = list[52 + stack]["poker_child_index"]; at != 52 && slots.size() <= 52;
         at = list[at]["poker_child_index"])
        slots.push_back(at);
    return slots;
}

ScreenDump ScreenDump::Read(const std::string& path)
{
    ScreenDump dump;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return dump;
    auto parsed = nlohmann::json::parse(in, nullptr, false);
    // A failed parse gives a discarded value, which is not an array, so the dump stays empty.
    if (parsed.is_array())
        dump.objects_ = std::move(parsed);
    return dump;
}

// Matches whole path parts: "Text" finds "a/Text" but not "a/BigText". The pointer refers into
// this dump and lasts only as long as it does.
const nlohmann::json* ScreenDump::Find(const std::string& suffix) const
{
    for (const auto& object : objects_) {
        const std::string path = object.value("path", "");
        if (path == suffix ||
            (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
             path[path.size() - suffix.size() - 1] == '/'))
            return &object;
    }
    return nullptr;
}

std::string ScreenDump::Text(const std::string& suffix) const
{
    const nlohmann::json* object = Find(suffix);
    // "<absent>" keeps a missing object apart from one whose text is empty.
    if (!object || !object->contains("text"))
        return "<absent>";
    return (*object)["text"].get<std::string>();
}

std::string ScreenDump::AllTexts() const
{
    std::string all;
    for (const auto& object : objects_)
        if (object.contains("text"))
            all += object["text"].get<std::string>() + "\n";
    return all;
}

std::array<long, 4> ScreenDump::Rect(const std::string& suffix) const
{
    const nlohmann::json* object = Find(suffix);
    if (!object || !object->contains("rect"))
        return {0, 0, 0, 0};
    const auto& r = (*object)["rect"];
    return {r[0].get<long>(), r[1].get<long>(), r[2].get<long>(), r[3].get<long>()};
}

std::string ScreenDump::Sprite(const std::string& suffix) const
{
    const nlohmann::json* object = Find(suffix);
    return object && object->contains("sprite") ? (*object)["sprite"].get<std::string>() : std::string();
}

std::string ScreenDump::Color(const std::string& suffix) const
{
    const nlohmann::json* object = Find(suffix);
    return object && object->contains("color") ? (*object)["color"].get<std::string>() : std::string();
}

// Reads back what DealLine writes. An empty or non-numeric part makes stoi throw, though a single
// trailing comma adds no part.
std::vector<int> Numbers(const std::string& line)
{
    std::vector<int> cards;
    std::stringstream in(line);
    for (std::string part; std::getline(in, part, ',');)
        cards.push_back(std::stoi(part));
    return cards;
}
