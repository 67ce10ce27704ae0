#include "platform/store/SqliteSettingsStore.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mallard {
namespace {

namespace fs = std::filesystem;

// The one table of the file. Compared verbatim with the file's schema: anything else there is not our store.
constexpr const char* kCreateTable = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL "
                                     "CHECK (value BETWEEN -2147483648 AND 2147483647)) STRICT, WITHOUT ROWID";

// Why an existing file cannot serve as the store; empty when it can.
struct Damage {
    std::string reason;
    bool isDamage = false; // false: the file could not be read at all (permissions, I/O), which is not damage
};

const char* envValue(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

fs::path homeFolder() {
    if (const char* home = envValue("HOME")) return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

// Creates the missing folders of path owner-only (the data folder holds nobody else's business).
bool createFolders(const fs::path& folder, std::string& error) {
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create folder " + partial.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

// Makes sure the file exists before SQLite opens it, so that it is created owner-only whatever the umask.
bool createOwnerOnly(const fs::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// FILE.damaged-<time>, with a counter when the same second was used already.
fs::path asideName(const fs::path& file) {
    const std::string base = file.string() + ".damaged-" + utcStamp();
    fs::path candidate = base;
    for (int n = 2; fs::exists(fs::symlink_status(candidate)); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Moves the damaged file aside with its journals; a stale journal must not be replayed into the new store.
bool moveAside(const fs::path& file, fs::path& aside, std::string& error) {
    aside = asideName(file);
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string journal = file.string() + suffix;
        if (fs::exists(fs::symlink_status(journal))) ::rename(journal.c_str(), (aside.string() + suffix).c_str());
    }
    ::unlink((file.string() + "-shm").c_str()); // shared-memory index: rebuilt from the files
    return true;
}

int execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

bool isDamageCode(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
}

// Reads the whole file once: the schema must be ours (or empty) and every page must be readable.
Damage inspect(sqlite3* db, bool& empty) {
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &query, nullptr);
    int rows = 0;
    bool ours = true;
    if (rc == SQLITE_OK) rc = SQLITE_ROW;
    while (rc == SQLITE_ROW && (rc = sqlite3_step(query)) == SQLITE_ROW) {
        ++rows;
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(query, 2));
        ours = ours && sql && std::strcmp(sql, kCreateTable) == 0;
    }
    sqlite3_finalize(query);
    if (rc != SQLITE_DONE) return {sqlite3_errstr(rc), isDamageCode(rc)};
    if (rows > 1 || !ours) return {"not a settings database: unexpected schema", true};
    empty = rows == 0;

    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &query, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK && (rc = sqlite3_step(query)) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    sqlite3_finalize(query);
    if (rc != SQLITE_ROW) return {sqlite3_errstr(rc), isDamageCode(rc)};
    std::replace(verdict.begin(), verdict.end(), '\n', ' '); // the report is one log line
    if (verdict != "ok") return {"integrity check failed: " + verdict, true};
    return {};
}

} // namespace

struct SqliteSettingsStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Statements() {
        for (sqlite3_stmt* s : {get, set, has, remove, removeAll})
            sqlite3_finalize(s);
    }
};

fs::path SqliteSettingsStore::locate(std::string_view explicitPath) {
    if (!explicitPath.empty()) return fs::path(explicitPath);
    if (const char* env = envValue("MALLARD_SETTINGS")) return env;
    // A relative XDG_DATA_HOME is invalid and is ignored, as the XDG base directory rules say.
    if (const char* xdg = envValue("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return fs::path(xdg) / "mallard" / "settings.db";
    const fs::path home = homeFolder();
    if (home.empty()) return {};
    return home / ".local" / "share" / "mallard" / "settings.db";
}

SqliteSettingsStore::SqliteSettingsStore(fs::path file) : file_(std::move(file)) {
    if (file_.empty()) {
        Log::error("settings store: no file to use (HOME is not set); progress is kept in memory for this run");
        openInMemory();
        return;
    }
    persistent_ = openFile();
    if (!persistent_) openInMemory();
}

SqliteSettingsStore::~SqliteSettingsStore() {
    close();
}

// Opens file_, replacing a damaged file by an empty store. False when no file could be opened.
bool SqliteSettingsStore::openFile() {
    std::string error;
    if (file_.has_parent_path() && !createFolders(file_.parent_path(), error)) {
        Log::error("settings store " + file_.string() + ": " + error + "; progress is kept in memory for this run");
        return false;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!createOwnerOnly(file_, error)) break;
        if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            break;
        }
        sqlite3_busy_timeout(db_, 2000); // another copy of the game may hold the file for a moment
        bool empty = false;
        const Damage damage = inspect(db_, empty);
        if (damage.reason.empty()) return setUp(empty);
        close();
        if (!damage.isDamage || attempt > 0) {
            error = damage.reason;
            break;
        }
        fs::path aside;
        if (!moveAside(file_, aside, error)) {
            Log::error("settings store " + file_.string() + " is damaged (" + damage.reason +
                       ") and could not be moved aside (" + error + "); progress is kept in memory for this run");
            return false;
        }
        Log::error("settings store " + file_.string() + " is damaged (" + damage.reason + "); moved it to " +
                   aside.string() + " and started an empty store");
    }
    close();
    Log::error("settings store " + file_.string() + " cannot be opened (" + error +
               "); progress is kept in memory for this run");
    return false;
}

// Journal and schema of a sound file. A write-ahead log with full sync: one sync per committed write.
bool SqliteSettingsStore::setUp(bool empty) {
    if (execute(db_, "PRAGMA journal_mode=WAL") != SQLITE_OK || execute(db_, "PRAGMA synchronous=FULL") != SQLITE_OK ||
        (empty && execute(db_, kCreateTable) != SQLITE_OK) || !prepare()) {
        const std::string error = sqlite3_errmsg(db_);
        close();
        Log::error("settings store " + file_.string() + " cannot be set up (" + error +
                   "); progress is kept in memory for this run");
        return false;
    }
    return true;
}

void SqliteSettingsStore::openInMemory() {
    const bool ok = sqlite3_open(":memory:", &db_) == SQLITE_OK && execute(db_, kCreateTable) == SQLITE_OK && prepare();
    assert(ok && "an in-memory SQLite database always opens");
    (void)ok;
}

bool SqliteSettingsStore::prepare() {
    statements_ = std::make_unique<Statements>();
    Statements& s = *statements_;
    const std::pair<sqlite3_stmt**, const char*> all[] = {
        {&s.get, "SELECT value FROM settings WHERE key = ?1"},
        {&s.set,
         "INSERT INTO settings(key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&s.has, "SELECT 1 FROM settings WHERE key = ?1"},
        {&s.remove, "DELETE FROM settings WHERE key = ?1"},
        {&s.removeAll, "DELETE FROM settings"},
    };
    for (const auto& [statement, sql] : all)
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) return false;
    return true;
}

void SqliteSettingsStore::close() {
    statements_.reset();
    sqlite3_close(db_);
    db_ = nullptr;
}

namespace {

// Binds the key as a parameter: keys never become part of the SQL text.
void bindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Ready for the next use; the bound key (borrowed) is let go.
void rewind(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

} // namespace

int32_t SqliteSettingsStore::getInt(std::string_view key) const {
    sqlite3_stmt* get = statements_->get;
    bindKey(get, key);
    const int rc = sqlite3_step(get);
    const int32_t value = rc == SQLITE_ROW ? sqlite3_column_int(get, 0) : 0;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportFailure("read", key);
    rewind(get);
    return value;
}

bool SqliteSettingsStore::hasKey(std::string_view key) const {
    sqlite3_stmt* has = statements_->has;
    bindKey(has, key);
    const int rc = sqlite3_step(has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportFailure("read", key);
    rewind(has);
    return rc == SQLITE_ROW;
}

bool SqliteSettingsStore::setInt(std::string_view key, int32_t value) {
    sqlite3_stmt* set = statements_->set;
    bindKey(set, key);
    sqlite3_bind_int(set, 2, value);
    return finish(set, "write", key);
}

bool SqliteSettingsStore::deleteKey(std::string_view key) {
    bindKey(statements_->remove, key);
    return finish(statements_->remove, "delete", key);
}

bool SqliteSettingsStore::deleteAll() {
    return finish(statements_->removeAll, "delete every key", {});
}

// Runs a bound write; in autocommit mode it is committed (and synced) when the step is done.
bool SqliteSettingsStore::finish(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) reportFailure(what, key);
    rewind(statement);
    return done;
}

void SqliteSettingsStore::reportFailure(std::string_view what, std::string_view key) const {
    std::string line = "settings store " + (persistent_ ? file_.string() : std::string("(in memory)")) + ": cannot " +
                       std::string(what);
    if (!key.empty()) line += " key \"" + std::string(key) + "\"";
    Log::error(line + " (" + sqlite3_errmsg(db_) + ")");
}

} // namespace mallard
