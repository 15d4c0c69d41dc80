#pragma once
// The preference store on disk: one SQLite file, table
// prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL), WAL journal.
//
//   engine::SqlitePrefsStore store(dataDir / "prefs.sqlite3");
//   if (!store.IsOpen()) ...                  // the folder could not be written
//   store.Set("volume", "1");
//   store.Flush();                            // one transaction
//
// Every value is read into memory at open. A file that is not a database, is
// damaged or has another schema is moved aside as "<name>.corrupt-<time>" and
// the store starts empty. When the file cannot be opened at all the store
// still answers from memory and Flush returns false.
#include "engine/store/PrefsStore.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class SqlitePrefsStore final : public PrefsStore {
public:
    explicit SqlitePrefsStore(std::filesystem::path file);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::optional<std::string> Get(std::string_view key) const override;
    void Set(std::string_view key, std::string value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;

    // False when the file could not be opened or created; the store then lives in memory only.
    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }
    // Where a damaged file was moved at open, if one was.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }
    // Why the store is not open (empty when it is).
    const std::string& OpenError() const { return openError_; }
    // Changes made since the last successful flush.
    bool HasPendingChanges() const { return clearAll_ || !pending_.empty(); }

private:
    enum class OpenResult { Ok, Damaged, Failed };

    OpenResult TryOpen(std::string& error);
    void MoveAside();
    void Close();
    bool Exec(const char* sql, std::string& error);
    bool WritePending(std::string& error);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, std::string, std::less<>> values_;
    // A key with no value was deleted.
    std::map<std::string, std::optional<std::string>, std::less<>> pending_;
    bool clearAll_ = false;
    bool flushFailureLogged_ = false;
    std::optional<std::filesystem::path> movedAside_;
    std::string openError_;
};

} // namespace engine
