/*
 * Checks that the preferences store keeps values in memory, writes them only on Flush and recovers
 * from bad files. Most tests open a store in a block, let it close, then open a second one on the
 * same path, so that what they read has come from the file. Damaged files must end up beside the
 * new store under a corrupt name, with one warning logged. The last test kills a separate writer
 * process over and over and looks for half-written data.
 */
#include "engine/store/SqlitePrefsStore.h"
#include "PrefsGenerations.h"
#include "ScratchDir.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

namespace {

using engine::SqlitePrefsStore;

// The listener holds a pointer to this object, so the capture must stay where it was built; a copy
// would also remove the same listener twice. It collects warnings from construction to
// destruction, so it is declared before the store whose opening is to be watched.
struct WarningCapture {
    WarningCapture()
    {
        id = engine::AddLogListener([this](engine::LogKind kind, const std::string& text) {
            if (kind == engine::LogKind::Warning)
                lines.push_back(text);
        });
    }
    ~WarningCapture() { engine::RemoveLogListener(id); }
    int id;
    std::vector<std::string> lines;
};

// Finds the moved files and also their -wal and -shm companions, which share the prefix. Directory
// order is unspecified, hence the sort.
std::vector<std::filesystem::path> CorruptCopies(const ScratchDir& dir)
{
    std::vector<std::filesystem::path> found;
    for (auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-"))
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

TEST(SqlitePrefsStore, ValuesSurviveReopen)
{
    ScratchDir dir;
    // Larger than SQLite's largest page of 65536 bytes, so this value has to be spread over
    // several pages.
    const std::string big(300000, 'x');
    {
        SqlitePrefsStore store(dir / "prefs.sqlite3");
        ASSERT_TRUE(store.IsOpen()) << store.OpenError();
        store.Set("plain", "1");
        // An empty value must stay distinct from a missing key: after the reopen this one gives ""
        // and "never" gives nullopt.
        store.Set("empty", "");
        store.Set("json", R"({"a":[1,2],"b":"\u00e9 ünïcode 漢字"})");
        store.Set("big", big);
        // A second Set before the flush replaces the first, and only "2" may reach the file.
        store.Set("plain", "2");
        EXPECT_EQ(store.GetString("plain"), "2");
        EXPECT_TRUE(store.Flush());
    }
    SqlitePrefsStore store(dir / "prefs.sqlite3");
    EXPECT_EQ(store.Get("plain"), "2");
    EXPECT_EQ(store.Get("empty"), "");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.Get("json"), R"({"a":[1,2],"b":"\u00e9 ünïcode 漢字"})");
    EXPECT_EQ(store.Get("big"), big);
    EXPECT_EQ(store.Get("never"), std::nullopt);
    EXPECT_FALSE(store.HasKey("never"));
    EXPECT_FALSE(store.MovedAside());
}

TEST(SqlitePrefsStore, ChangesReachTheFileOnlyWithFlush)
{
    ScratchDir dir;
    auto file = dir / "prefs.sqlite3";
    SqlitePrefsStore writer(file);
    writer.Set("stats", "v1");
    EXPECT_EQ(writer.Get("stats"), "v1") << "a set value is visible at once";
    EXPECT_TRUE(writer.HasPendingChanges());
    {
        // A second store on the same file sees only what was flushed, while the writer is still
        // open.
        SqlitePrefsStore other(file);
        EXPECT_FALSE(other.HasKey("stats"));
    }
    ASSERT_TRUE(writer.Flush());
    EXPECT_FALSE(writer.HasPendingChanges());
    {
        SqlitePrefsStore other(file);
        EXPECT_EQ(other.Get("stats"), "v1");
    }
    {
        // Dropped without a flush, as by a hard kill: the change is lost.
        SqlitePrefsStore lost(file);
        lost.Set("stats", "v2");
    }
    SqlitePrefsStore reopened(file);
    EXPECT_EQ(reopened.Get("stats"), "v1");
}

TEST(SqlitePrefsStore, DeletesAreFlushedToo)
{
    ScratchDir dir;
    auto file = dir / "prefs.sqlite3";
    {
        SqlitePrefsStore store(file);
        store.Set("a", "1");
        store.Set("b", "2");
        store.Set("c", "3");
        ASSERT_TRUE(store.Flush());
        // Each key takes another path through the pending changes: b is stored and deleted, c is
        // changed and then deleted, d never existed, and a is deleted and then set again. The last
        // call on a key decides, so only a, with "11", is left.
        store.DeleteKey("b");
        store.Set("c", "33");
        store.DeleteKey("c");
        store.DeleteKey("d");
        store.DeleteKey("a");
        store.Set("a", "11");
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Flush());
    }
    {
        SqlitePrefsStore store(file);
        EXPECT_EQ(store.Get("a"), "11");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_FALSE(store.HasKey("c"));
        // The Set after DeleteAll must survive the same flush; if the wipe were applied last, e
        // would be lost as well.
        store.DeleteAll();
        store.Set("e", "5");
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Flush());
    }
    SqlitePrefsStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.Get("e"), "5");
}

// One way to spoil a store: make runs in an empty folder and leaves a bad prefs.sqlite3 there
// before the store under test opens it.
struct DamagedCase {
    const char* name;
    std::function<void(const ScratchDir&)> make;
};

void CopyFixture(const ScratchDir& dir, const char* fixture)
{
    std::filesystem::copy_file(std::filesystem::path(ENGINE_TEST_DATA_DIR) / fixture, dir / "prefs.sqlite3");
}

TEST(SqlitePrefsStore, DamagedFileIsMovedAsideAndStoreStartsEmpty)
{
    std::vector<DamagedCase> cases = {
        {"garbage bytes",
         [](const ScratchDir& d) {
             // These 5014 bytes do not begin with the SQLite header, so the file is not recognised
             // as a database at all.
             ScratchDir::Write(d / "prefs.sqlite3", std::string(5000, '\x5a') + "not a database");
         }},
        {"garbage with journal files",
         [](const ScratchDir& d) {
             ScratchDir::Write(d / "prefs.sqlite3", "hello, this is text");
             ScratchDir::Write(d / "prefs.sqlite3-wal", std::string(9000, '\x01'));
             ScratchDir::Write(d / "prefs.sqlite3-shm", std::string(32768, '\x02'));
         }},
        {"damaged pages",
         [](const ScratchDir& d) {
             {
                 // The inner block closes the store before its file is read back as bytes and
                 // changed.
                 SqlitePrefsStore store(d / "prefs.sqlite3");
                 for (int i = 0; i < 400; ++i)
                     store.Set("key" + std::to_string(i), std::string(500, 'v'));
                 store.Flush();
             }
             auto bytes = ScratchDir::Read(d / "prefs.sqlite3");
             // An ASSERT in this lambda leaves only the lambda; the test itself would carry on
             // with the undamaged file. The 400 values alone come to 200000 bytes, far over the
             // limit.
             ASSERT_GT(bytes.size(), 40000u);
             // The first 4096 bytes stay whole, so the file still looks like a database. After
             // that 64 bytes are overwritten in every 4096, the first run at 4104 to 4167.
             for (size_t i = 4096; i < bytes.size(); i += 4096)
                 std::fill_n(bytes.begin() + static_cast<long>(i) + 8, 64, '\x7f');
             ScratchDir::Write(d / "prefs.sqlite3", bytes);
         }},
        {"an index that no longer matches its table",
         [](const ScratchDir& d) {
             {
                 SqlitePrefsStore store(d / "prefs.sqlite3");
                 for (int i = 0; i < 40; ++i)
                     store.Set("key" + std::to_string(i), std::string(50, 'v'));
                 store.Flush();
             }
             // In the key index "key5" is followed by its row id (one byte
             // here), in the table by its value. Pointing the index at another
             // row keeps every page well formed.
             auto bytes = ScratchDir::Read(d / "prefs.sqlite3");
             // A hit followed by v is the table's record, so the search goes on one byte later
             // until it meets the index entry. If there is none, the ASSERT below stops before
             // npos is used as a position.
             size_t at = 0;
             while ((at = bytes.find("key5", at)) != std::string::npos &&
                    (bytes[at + 4] == 'v' || std::isdigit(static_cast<unsigned char>(bytes[at + 4]))))
                 ++at;
             ASSERT_NE(at, std::string::npos);
             // Flips the lowest bit of the row id, so that 6 would become 7: a valid row, but one
             // that belongs to another key.
             bytes[at + 4] ^= 1;
             ScratchDir::Write(d / "prefs.sqlite3", bytes);
         }},
        {"other columns", [](const ScratchDir& d) { CopyFixture(d, "prefs_other_columns.sqlite3"); }},
        {"another app's tables", [](const ScratchDir& d) { CopyFixture(d, "prefs_other_tables.sqlite3"); }},
        // A trigger counting to 2e9 on every write: the first flush never ended.
        {"a trigger", [](const ScratchDir& d) { CopyFixture(d, "prefs_trigger.sqlite3"); }},
        {"a check on the values", [](const ScratchDir& d) { CopyFixture(d, "prefs_check_constraint.sqlite3"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        c.make(dir);
        // Taken before the store opens the file, to compare with the moved copy later.
        std::string original = ScratchDir::Read(dir / "prefs.sqlite3");
        bool hadWal = std::filesystem::exists(dir / "prefs.sqlite3-wal");

        WarningCapture warnings;
        {
            SqlitePrefsStore store(dir / "prefs.sqlite3");
            EXPECT_TRUE(store.IsOpen()) << store.OpenError();
            // Two of the cases did store key1, so finding it would mean that old content is still
            // being served.
            EXPECT_FALSE(store.HasKey("key1"));
            ASSERT_TRUE(store.MovedAside());
            store.Set("fresh", "yes");
            EXPECT_TRUE(store.Flush());
        }
        EXPECT_EQ(warnings.lines.size(), 1u);

        // Journal files may have moved along, so they are filtered out before counting; exactly
        // one database file must be left.
        auto copies = CorruptCopies(dir);
        std::vector<std::filesystem::path> mains;
        for (auto& p : copies)
            if (!p.string().ends_with("-wal") && !p.string().ends_with("-shm"))
                mains.push_back(p);
        ASSERT_EQ(mains.size(), 1u);
        EXPECT_TRUE(ScratchDir::Read(mains[0]) == original) << "the moved file keeps its bytes";
        // The write-ahead log must follow its database. Left under the old name, it would lie next
        // to the new prefs.sqlite3.
        if (hadWal) {
            auto wal = mains[0];
            wal += "-wal";
            EXPECT_TRUE(std::filesystem::exists(wal));
        }

        // The second open shows that the replacement is a sound file and is not itself moved
        // aside.
        SqlitePrefsStore reopened(dir / "prefs.sqlite3");
        EXPECT_FALSE(reopened.MovedAside());
        EXPECT_EQ(reopened.Get("fresh"), "yes");
    }
}

// SQLite takes a file of zero bytes for an empty database, so nothing is damaged here and nothing
// may be moved.
TEST(SqlitePrefsStore, EmptyFileIsAFreshStore)
{
    ScratchDir dir;
    ScratchDir::Write(dir / "prefs.sqlite3", "");
    SqlitePrefsStore store(dir / "prefs.sqlite3");
    EXPECT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.MovedAside());
    store.Set("a", "1");
    EXPECT_TRUE(store.Flush());
}

TEST(SqlitePrefsStore, UnusableLocationReportsFailureAndKeepsWorkingInMemory)
{
    ScratchDir dir;
    ScratchDir::Write(dir / "plainfile", "x");
    std::filesystem::create_directories(dir / "folder.sqlite3");
    // The parent is a plain file, the parent does not exist, and the path itself is a folder.
    for (auto path : {dir / "plainfile" / "prefs.sqlite3", dir / "missing" / "prefs.sqlite3", dir / "folder.sqlite3"}) {
        SCOPED_TRACE(path.string());
        WarningCapture warnings;
        SqlitePrefsStore store(path);
        EXPECT_FALSE(store.IsOpen());
        EXPECT_FALSE(store.OpenError().empty());
        EXPECT_FALSE(store.MovedAside());
        store.Set("k", "v");
        EXPECT_EQ(store.Get("k"), "v");
        EXPECT_FALSE(store.Flush());
        // The failed open and the failed flush together log one warning, not one each.
        EXPECT_EQ(warnings.lines.size(), 1u);
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.sqlite3")) << "a folder is never moved aside";
}

// A writer flushes whole generations of values in a loop and is killed at
// random moments; every reopen must find exactly one complete generation.
TEST(SqlitePrefsStore, KilledWriterLeavesOneWholeGeneration)
{
    namespace pg = prefs_generations;
    ScratchDir dir;
    auto file = (dir / "prefs.sqlite3").string();
    // The seed differs on each run, so the kills fall at other moments and a failing run cannot be
    // replayed exactly.
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(5, 120);
    // Zero means that no finished flush has been seen yet. The file is kept between rounds, so
    // this number may never go down.
    long long lastGeneration = 0;
    int killedMidRun = 0;

    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string program = PREFS_WRITER_PATH;
        char* argv[] = {program.data(), file.data(), nullptr};
        pid_t pid = 0;
        // posix_spawn returns the error number itself instead of setting errno. The argv array
        // points into program and file, so both strings must outlive the call.
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Waiting until the process is gone also means that its file locks are released before the
        // store opens.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        ++killedMidRun;

        SqlitePrefsStore store(file);
        ASSERT_TRUE(store.IsOpen()) << store.OpenError();
        ASSERT_FALSE(store.MovedAside());
        auto generationText = store.Get(pg::kGenerationKey);
        // The writer may die before its first flush. That is fine only while no generation was
        // ever seen, and then none of the other keys may exist either.
        if (!generationText) {
            ASSERT_EQ(lastGeneration, 0);
            for (int k = 0; k < pg::kKeyCount; ++k)
                ASSERT_FALSE(store.HasKey(pg::Key(k)));
            continue;
        }
        long long generation = std::stoll(*generationText);
        // Equal is allowed, because a round can be killed before it finishes a new flush.
        ASSERT_GE(generation, lastGeneration);
        for (int k = 0; k < pg::kKeyCount; ++k)
            ASSERT_EQ(store.Get(pg::Key(k)), pg::Value(generation, k)) << "key " << k << " generation " << generation;
        // This key exists in even generations only, for example in 8 but not in 7, so a flush that
        // applied its sets without its deletes would show up here.
        EXPECT_EQ(store.HasKey(pg::kToggleKey), generation % 2 == 0);
        lastGeneration = generation;
    }
    EXPECT_EQ(killedMidRun, 30);
    // Without this, a writer that never flushed would pass all rounds through the empty-store
    // branch.
    EXPECT_GT(lastGeneration, 0) << "the writer never completed a flush";
    RecordProperty("generations", std::to_string(lastGeneration));
}

} // namespace
