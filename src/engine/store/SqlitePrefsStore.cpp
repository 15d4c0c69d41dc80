#include "engine/store/SqlitePrefsStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

// Another process may hold the write lock for a moment (a second store in tests,
// a checkpoint); waiting beats failing a flush.
constexpr int kBusyTimeoutMs = 5000;

// The one table, as SQLite keeps its text in the schema.
constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)";

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    int PrepareCode() const { return rc_; }
    sqlite3_stmt* Get() const { return stmt_; }

    std::string Text(int column) const
    {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        int size = sqlite3_column_bytes(stmt_, column);
        return text ? std::string(text, static_cast<size_t>(size)) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// Codes that say the bytes on disk are not a usable store, as opposed to a
// folder we cannot write or a lock held by someone else.
bool IsDamageCode(int rc)
{
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string TimeStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix)
{
    auto result = path;
    result += suffix;
    return result;
}

} // namespace

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file) : path_(std::move(file))
{
    std::string error;
    OpenResult result = TryOpen(error);
    if (result == OpenResult::Damaged) {
        std::string reason = error;
        std::replace(reason.begin(), reason.end(), '\n', ' ');
        if (reason.size() > 160)
            reason = reason.substr(0, 160) + "...";
        // Moved while still open: closing first would let SQLite delete the
        // -wal and -shm files that belong to the damaged one.
        MoveAside();
        Close();
        if (movedAside_) {
            LogWarning("[Prefs] ", path_.string(), " is damaged (", reason, "); moved to ", movedAside_->string(),
                       ", starting empty");
            result = TryOpen(error);
            if (result == OpenResult::Damaged)
                result = OpenResult::Failed;
        } else {
            error = "damaged (" + reason + ") and could not be moved aside";
            result = OpenResult::Failed;
        }
    }
    if (result == OpenResult::Failed) {
        Close();
        values_.clear();
        openError_ = error.empty() ? std::string("cannot open") : error;
        LogWarning("[Prefs] cannot open ", path_.string(), ": ", openError_,
                   "; preferences stay in memory for this run");
    }
}

SqlitePrefsStore::~SqlitePrefsStore() { Close(); }

SqlitePrefsStore::OpenResult SqlitePrefsStore::TryOpen(std::string& error)
{
    values_.clear();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    auto failWith = [&](int code) {
        error = sqlite3_errmsg(db_);
        return IsDamageCode(code) ? OpenResult::Damaged : OpenResult::Failed;
    };

    // The schema first, before anything runs what it declares: a trigger or a
    // check in a file from elsewhere would run on every flush or on the
    // integrity check, for as long and with as much memory as it asks.
    bool hasTable = false;
    {
        Statement schema(db_, "SELECT type, name, sql FROM sqlite_schema");
        if (!schema.Ok())
            return failWith(schema.PrepareCode());
        std::string other;
        while ((rc = sqlite3_step(schema.Get())) == SQLITE_ROW) {
            std::string type = schema.Text(0);
            std::string name = schema.Text(1);
            if (type == "table" && name == "prefs" && schema.Text(2) == kCreateTable)
                hasTable = true;
            else if (!(type == "index" && name == "sqlite_autoindex_prefs_1") && other.empty())
                other = type + " " + name;
        }
        if (rc != SQLITE_DONE)
            return failWith(rc);
        if (!other.empty()) {
            error = "not this store's schema (" + other + ")";
            return OpenResult::Damaged;
        }
    }

    {
        // The full check, not quick_check: only it sees an index that no longer
        // matches its table, and on a store this size it costs well under a millisecond.
        Statement check(db_, "PRAGMA integrity_check");
        if (!check.Ok())
            return failWith(check.PrepareCode());
        rc = sqlite3_step(check.Get());
        if (rc != SQLITE_ROW)
            return failWith(rc);
        std::string verdict = check.Text(0);
        if (verdict != "ok") {
            error = "integrity_check: " + verdict;
            return OpenResult::Damaged;
        }
    }

    if (!hasTable && !Exec(kCreateTable, error))
        return OpenResult::Failed;

    {
        // Switching writes the header, so only after the checks: a file moved
        // aside keeps its bytes.
        Statement journal(db_, "PRAGMA journal_mode=WAL");
        if (!journal.Ok())
            return failWith(journal.PrepareCode());
        rc = sqlite3_step(journal.Get());
        if (rc != SQLITE_ROW)
            return failWith(rc);
        if (journal.Text(0) != "wal")
            LogWarning("[Prefs] ", path_.string(), " runs without WAL (", journal.Text(0), ")");
    }
    // FULL: a committed flush also survives a power cut, not only a killed process.
    if (!Exec("PRAGMA synchronous=FULL", error))
        return OpenResult::Failed;

    Statement all(db_, "SELECT key, value FROM prefs");
    if (!all.Ok())
        return failWith(all.PrepareCode());
    while ((rc = sqlite3_step(all.Get())) == SQLITE_ROW)
        values_.insert_or_assign(all.Text(0), all.Text(1));
    if (rc != SQLITE_DONE) {
        values_.clear();
        return failWith(rc);
    }
    return OpenResult::Ok;
}

void SqlitePrefsStore::MoveAside()
{
    auto target = WithSuffix(path_, ".corrupt-" + TimeStamp());
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(target, ec) && n < 1000; ++n)
        target = WithSuffix(path_, ".corrupt-" + TimeStamp() + "-" + std::to_string(n));
    std::filesystem::rename(path_, target, ec);
    if (ec)
        return;
    movedAside_ = target;
    // Left in place, SQLite would replay the old journal into the fresh file.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        auto side = WithSuffix(path_, suffix);
        if (std::filesystem::exists(side, ec)) {
            std::filesystem::rename(side, WithSuffix(target, suffix), ec);
            if (ec)
                std::filesystem::remove(side, ec);
        }
    }
}

void SqlitePrefsStore::Close()
{
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool SqlitePrefsStore::Exec(const char* sql, std::string& error)
{
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        return true;
    error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return false;
}

std::optional<std::string> SqlitePrefsStore::Get(std::string_view key) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

void SqlitePrefsStore::Set(std::string_view key, std::string value)
{
    values_.insert_or_assign(std::string(key), value);
    pending_.insert_or_assign(std::string(key), std::move(value));
}

bool SqlitePrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SqlitePrefsStore::DeleteKey(std::string_view key)
{
    values_.erase(std::string(key));
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void SqlitePrefsStore::DeleteAll()
{
    values_.clear();
    pending_.clear();
    clearAll_ = true;
}

bool SqlitePrefsStore::WritePending(std::string& error)
{
    if (clearAll_ && !Exec("DELETE FROM prefs", error))
        return false;
    Statement upsert(db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert.Ok() || !remove.Ok()) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* stmt = value ? upsert.Get() : remove.Get();
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value)
            sqlite3_bind_text(stmt, 2, value->data(), static_cast<int>(value->size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

bool SqlitePrefsStore::Flush()
{
    if (!db_)
        return false;
    if (!HasPendingChanges())
        return true;
    std::string error;
    bool ok = Exec("BEGIN IMMEDIATE", error);
    if (ok) {
        ok = WritePending(error) && Exec("COMMIT", error);
        if (!ok) {
            std::string ignored;
            Exec("ROLLBACK", ignored);
        }
    }
    if (!ok) {
        if (!flushFailureLogged_)
            LogWarning("[Prefs] flush of ", path_.string(), " failed: ", error);
        flushFailureLogged_ = true;
        return false;
    }
    pending_.clear();
    clearAll_ = false;
    flushFailureLogged_ = false;
    return true;
}

} // namespace engine
