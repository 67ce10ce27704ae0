#include "platform/store/SqliteSettingsStore.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace mallard {
namespace {

namespace fs = std::filesystem;

// The one table of the file. Compared verbatim with the file's schema (as SQLite keeps it, without IF NOT EXISTS):
// anything else there is not our store.
constexpr std::string_view kCreateTable = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL "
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

// The file in the user's data folder: $XDG_DATA_HOME/mallard/settings.db, else ~/.local/share/mallard/settings.db;
// empty without a home.
fs::path standardFile() {
    // A relative XDG_DATA_HOME is invalid and is ignored, as the XDG base directory rules say.
    if (const char* xdg = envValue("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return fs::path(xdg) / "mallard" / "settings.db";
    const fs::path home = homeFolder();
    if (home.empty()) return {};
    return home / ".local" / "share" / "mallard" / "settings.db";
}

bool createFolder(const fs::path& folder, std::string& error) {
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return true;
    error = "cannot create folder " + folder.string() + ": " +
            (errno == ENOENT ? std::string("the folder it would be in does not exist") : std::strerror(errno));
    return false;
}

// Creates the folder a store file is in, owner-only (the data folder holds nobody else's business). Of the standard
// data folder every missing level is made, as a fresh account has no ~/.local/share; of a folder someone named only
// the last level, and only where the one above it exists, so a mistyped path cannot scatter folders over the disk.
bool createFolders(const fs::path& folder, bool withParents, std::string& error) {
    if (!withParents) return createFolder(folder, error);
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        if (!createFolder(partial, error)) return false;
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

// Two copies of the game may make a new file's table at once: the statement is one transaction, which waits (the
// busy timeout) for the other's, and a table the other made meanwhile is taken as it is.
std::string createTableIfMissing() {
    constexpr std::string_view kCreate = "CREATE TABLE ";
    return "CREATE TABLE IF NOT EXISTS " + std::string(kCreateTable.substr(kCreate.size()));
}

// Another copy of the game setting up the same new file at once can make SQLite refuse the switch to the write-ahead
// log without waiting (both read the file and want to write it): the copy refused tries again, by then the other is
// done or holds the file and is waited for. At most for as long as the busy timeout.
int useWriteAheadLog(sqlite3* db) {
    int rc = SQLITE_BUSY;
    for (int attempt = 0; attempt < 200 && rc == SQLITE_BUSY; ++attempt) {
        if (attempt > 0) sqlite3_sleep(10);
        rc = execute(db, "PRAGMA journal_mode=WAL");
    }
    return rc;
}

// Which file a path names now (device and inode); nothing when the path names no file.
std::optional<std::pair<dev_t, ino_t>> fileAt(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return std::pair{info.st_dev, info.st_ino};
}

bool isDamageCode(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
}

// Why the last call on db failed, in the words a player can act on: the system's reason where there is one.
std::string causeOf(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db);
    const int primary = code & 0xff;
    if (primary == SQLITE_READONLY) return "read-only";
    const int system = sqlite3_system_errno(db);
    if (system != 0 && (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN))
        return std::strerror(system);
    return sqlite3_errstr(code);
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
        ours = ours && sql && sql == kCreateTable;
    }
    sqlite3_finalize(query);
    if (rc != SQLITE_DONE) return isDamageCode(rc) ? Damage{sqlite3_errstr(rc), true} : Damage{causeOf(db), false};
    if (rows > 1 || !ours) return {"not a settings database: unexpected schema", true};
    empty = rows == 0;

    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &query, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK && (rc = sqlite3_step(query)) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    sqlite3_finalize(query);
    if (rc != SQLITE_ROW) return isDamageCode(rc) ? Damage{sqlite3_errstr(rc), true} : Damage{causeOf(db), false};
    std::replace(verdict.begin(), verdict.end(), '\n', ' '); // the report is one log line
    if (verdict != "ok") return {"integrity check failed: " + verdict, true};
    return {};
}

// Every key that the file still gives, with a value of our type. A damaged tree stops a scan at its first bad
// page, so the keys are read from both ends. Nothing when the table cannot be read at all.
std::optional<MemorySettingsStore::Values> readableKeys(sqlite3* db) {
    std::optional<MemorySettingsStore::Values> keys;
    for (const char* sql :
         {"SELECT key, value FROM settings ORDER BY key", "SELECT key, value FROM settings ORDER BY key DESC"}) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &query, nullptr) != SQLITE_OK) continue;
        if (!keys) keys.emplace();
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
            if (sqlite3_column_type(query, 0) != SQLITE_TEXT || sqlite3_column_type(query, 1) != SQLITE_INTEGER)
                continue;
            const sqlite3_int64 value = sqlite3_column_int64(query, 1);
            if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) continue;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
            keys->insert_or_assign(std::string(text, static_cast<size_t>(sqlite3_column_bytes(query, 0))),
                                   static_cast<int32_t>(value));
        }
        sqlite3_finalize(query);
        if (rc == SQLITE_DONE) break; // the first scan read everything
    }
    return keys;
}

// The keys left in a file that lost pages at its end. SQLite refuses a file shorter than its header says, so the
// file is read into memory, padded to that size with empty pages and marked as a rollback-journal file (a database
// in memory has no write-ahead log); the pages that are left can then be read. Nothing when it is not a database.
std::optional<MemorySettingsStore::Values> keysOfShortFile(const fs::path& file) {
    constexpr uintmax_t kLargestCopy = 64u << 20; // far beyond any settings file; a copy costs its size in memory
    std::error_code ec;
    if (fs::file_size(file, ec) > kLargestCopy || ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    if (bytes.size() < 100 || std::string_view(bytes).substr(0, kMagic.size()) != kMagic) return std::nullopt;
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])); };
    uint32_t pageSize = byte(16) << 8 | byte(17);
    if (pageSize == 1) pageSize = 65536;
    const uint64_t pages = byte(28) << 24 | byte(29) << 16 | byte(30) << 8 | byte(31);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || pages * pageSize > kLargestCopy) return std::nullopt;
    if (pages * pageSize > bytes.size()) bytes.resize(pages * pageSize, '\0');
    bytes[18] = bytes[19] = 1;

    sqlite3* db = nullptr;
    std::optional<MemorySettingsStore::Values> keys;
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (copy && sqlite3_open(":memory:", &db) == SQLITE_OK) {
        std::memcpy(copy, bytes.data(), bytes.size());
        const auto size = static_cast<sqlite3_int64>(bytes.size());
        // The connection owns the copy from here, also when this fails.
        if (sqlite3_deserialize(db, "main", std::exchange(copy, nullptr), size, size,
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK)
            keys = readableKeys(db);
    }
    sqlite3_free(copy);
    sqlite3_close(db);
    return keys;
}

// A file: URI for SQLite, so that open parameters can be given whatever characters the path holds.
std::string fileUri(const fs::path& file, const char* parameters) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + parameters;
}

// The keys of a file that cannot be written. A read-only folder leaves no room for the shared-memory index that
// a write-ahead-log file needs, so the file is then read as immutable: that skips the log, which is only safe when
// the log holds nothing.
std::optional<MemorySettingsStore::Values> readOnlyKeys(const fs::path& file) {
    std::error_code ec;
    const bool logHoldsWrites = fs::file_size(file.string() + "-wal", ec) > 0 && !ec;
    for (const bool immutable : {false, true}) {
        if (immutable && logHoldsWrites) break;
        const char* parameters = immutable ? "mode=ro&immutable=1" : "mode=ro";
        sqlite3* db = nullptr;
        std::optional<MemorySettingsStore::Values> keys;
        if (sqlite3_open_v2(fileUri(file, parameters).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK)
            keys = readableKeys(db);
        sqlite3_close(db);
        if (keys) return keys;
    }
    return std::nullopt;
}

std::string keyCount(size_t n) {
    return std::to_string(n) + (n == 1 ? " key" : " keys");
}

} // namespace

struct SqliteSettingsStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;

    ~Statements() {
        for (sqlite3_stmt* s : {get, set, has, remove})
            sqlite3_finalize(s);
    }
};

fs::path SqliteSettingsStore::locate(std::string_view explicitPath) {
    if (!explicitPath.empty()) return fs::path(explicitPath);
    if (const char* env = envValue("MALLARD_SETTINGS")) return env;
    return standardFile();
}

SqliteSettingsStore::SqliteSettingsStore(fs::path file) : file_(std::move(file)) {
    if (file_.empty()) {
        startUnsaved({}, "no settings file (HOME is not set)",
                     "settings store: no file to use (HOME is not set); progress cannot be saved");
        return;
    }
    openFile();
}

SqliteSettingsStore::~SqliteSettingsStore() {
    close();
}

// Opens file_ for writing, replacing a damaged file by a new store with what could be read from it. A file that
// cannot be written is read instead.
void SqliteSettingsStore::openFile() {
    const std::string name = file_.string();
    std::string error;
    if (file_.has_parent_path() && !createFolders(file_.parent_path(), file_ == standardFile(), error)) {
        startUnsaved({}, error, "settings store " + name + ": " + error + "; progress cannot be saved");
        return;
    }
    std::optional<MemorySettingsStore::Values> salvaged; // from a damaged file, for the new store
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!createOwnerOnly(file_, error)) break;
        if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            error = causeOf(db_);
            break;
        }
        sqlite3_busy_timeout(db_, 2000); // another copy of the game may hold the file for a moment
        bool empty = false;
        const Damage damage = inspect(db_, empty);
        if (damage.reason.empty()) {
            if (!setUp(empty, error)) break;
            written_ = {fileAt(file_), fileAt(file_.string() + "-wal"), fileAt(file_.string() + "-shm")};
            if (salvaged && !salvaged->empty()) {
                unsaved_ = std::make_unique<MemorySettingsStore>();
                for (const auto& [key, value] : *salvaged)
                    keep(key, value);
                writePending();
            }
            return;
        }
        if (!damage.isDamage || attempt > 0) {
            error = damage.reason;
            break;
        }
        salvaged = readableKeys(db_);
        if (!salvaged || salvaged->empty()) salvaged = keysOfShortFile(file_);
        const size_t kept = salvaged ? salvaged->size() : 0;
        close();
        fs::path aside;
        if (!moveAside(file_, aside, error)) {
            startUnsaved(salvaged.value_or(MemorySettingsStore::Values{}), "damaged and cannot be moved aside",
                         "settings store " + name + " is damaged (" + damage.reason +
                             ") and could not be moved aside (" + error + "); " + keyCount(kept) +
                             " could still be read; progress cannot be saved");
            return;
        }
        Log::error("settings store " + name + " is damaged (" + damage.reason + "); moved it to " + aside.string() +
                   (kept ? " and started a new store with the " + keyCount(kept) + " that could still be read"
                         : " and started an empty store"));
    }
    close();
    if (std::optional<MemorySettingsStore::Values> keys = readOnlyKeys(file_)) {
        const std::string count = keyCount(keys->size());
        startUnsaved(std::move(*keys), error,
                     "settings store " + name + " cannot be written (" + error + "); read its " + count +
                         "; progress cannot be saved");
        return;
    }
    startUnsaved({}, error, "settings store " + name + " cannot be opened (" + error + "); progress cannot be saved");
}

// Journal and schema of a sound file. A write-ahead log with full sync: one sync per committed write.
bool SqliteSettingsStore::setUp(bool empty, std::string& error) {
    if (useWriteAheadLog(db_) != SQLITE_OK || execute(db_, "PRAGMA synchronous=FULL") != SQLITE_OK ||
        (empty && execute(db_, createTableIfMissing().c_str()) != SQLITE_OK) || !prepare()) {
        error = causeOf(db_);
        close();
        return false;
    }
    return true;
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

// No file to write this run: the values live in memory, and the one line says why.
void SqliteSettingsStore::startUnsaved(MemorySettingsStore::Values values, const std::string& cause,
                                       const std::string& line) {
    unsaved_ = std::make_unique<MemorySettingsStore>(std::move(values));
    markUnsaved(cause, line);
}

void SqliteSettingsStore::markUnsaved(const std::string& cause, const std::string& line) {
    if (!unsavedReason_.empty()) return; // logged once while it lasts
    unsavedReason_ = (file_.empty() ? std::string() : file_.string() + ": ") + cause;
    Log::error(line);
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

SettingsStore::Values SqliteSettingsStore::allValues() const {
    if (unsaved_) return unsaved_->values();
    return readableKeys(db_).value_or(Values{});
}

int32_t SqliteSettingsStore::getInt(std::string_view key) const {
    if (unsaved_) return unsaved_->getInt(key);
    sqlite3_stmt* get = statements_->get;
    bindKey(get, key);
    const int rc = sqlite3_step(get);
    const int32_t value = rc == SQLITE_ROW ? sqlite3_column_int(get, 0) : 0;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportFailure("read", key);
    rewind(get);
    return value;
}

bool SqliteSettingsStore::hasKey(std::string_view key) const {
    if (unsaved_) return unsaved_->hasKey(key);
    sqlite3_stmt* has = statements_->has;
    bindKey(has, key);
    const int rc = sqlite3_step(has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportFailure("read", key);
    rewind(has);
    return rc == SQLITE_ROW;
}

bool SqliteSettingsStore::setInt(std::string_view key, int32_t value) {
    const Change change = [&] { keep(key, value); };
    if (unsaved_) return keepUnsaved(change);
    bindKey(statements_->set, key);
    sqlite3_bind_int(statements_->set, 2, value);
    return commit(statements_->set, "write", key, change);
}

bool SqliteSettingsStore::deleteKey(std::string_view key) {
    const Change change = [&] { keep(key, std::nullopt); };
    if (unsaved_) return keepUnsaved(change);
    bindKey(statements_->remove, key);
    return commit(statements_->remove, "delete", key, change);
}

// Every key this run knows of is deleted, one by one: keys another copy of the game writes meanwhile are its own.
bool SqliteSettingsStore::deleteAll() {
    const Change change = [this] {
        for (const auto& [key, value] : unsaved_->allValues())
            keep(key, std::nullopt);
    };
    if (!unsaved_) unsaved_ = std::make_unique<MemorySettingsStore>(allValues());
    return keepUnsaved(change);
}

// Runs a bound write; in autocommit mode it is committed (and synced) when the step is done. When it fails, the
// store goes on from a copy of the file with the change made, so the run keeps what it asked for.
bool SqliteSettingsStore::commit(sqlite3_stmt* bound, std::string_view what, std::string_view key,
                                 const Change& change) {
    const bool done = sqlite3_step(bound) == SQLITE_DONE;
    const std::string cause = done ? std::string() : causeOf(db_);
    rewind(bound);
    if (done) return landed();
    unsaved_ = std::make_unique<MemorySettingsStore>(readableKeys(db_).value_or(MemorySettingsStore::Values{}));
    change();
    std::string line = "settings store " + file_.string() + ": cannot " + std::string(what);
    if (!key.empty()) line += " key \"" + std::string(key) + "\"";
    markUnsaved(cause, line + " (" + cause + "); progress cannot be saved until the file can be written");
    return false;
}

void SqliteSettingsStore::keep(std::string_view key, std::optional<int32_t> value) {
    value ? unsaved_->setInt(key, *value) : unsaved_->deleteKey(key);
    pending_.insert_or_assign(std::string(key), value);
}

bool SqliteSettingsStore::keepUnsaved(const Change& change) {
    change();
    return writePending() && landed();
}

// Writes this run's changes that are not in the file yet in one transaction, so that the file holds either all of
// them or none; only they are written, over whatever other copies of the game committed meanwhile. True once the
// file holds them all.
bool SqliteSettingsStore::writePending() {
    if (!db_) return false;
    bool ok = execute(db_, "BEGIN IMMEDIATE") == SQLITE_OK;
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* write = value ? statements_->set : statements_->remove;
        bindKey(write, key);
        if (value) sqlite3_bind_int(write, 2, *value);
        ok = sqlite3_step(write) == SQLITE_DONE;
        rewind(write);
    }
    ok = ok && execute(db_, "COMMIT") == SQLITE_OK;
    if (!ok) {
        const std::string cause = causeOf(db_);
        if (!sqlite3_get_autocommit(db_)) execute(db_, "ROLLBACK");
        markUnsaved(cause, "settings store " + file_.string() + ": cannot write (" + cause +
                               "); progress cannot be saved until the file can be written");
        return false;
    }
    pending_.clear();
    unsaved_.reset();
    if (!unsavedReason_.empty()) {
        Log::info("settings store " + file_.string() + ": writes are durable again");
        unsavedReason_.clear();
    }
    return true;
}

// A committed write is on disk only while the path still names the file it went to. When the file was deleted or
// replaced, every value of the run (the file written to still holds them: it stays open) goes to the file at the
// path, made again if it is gone.
bool SqliteSettingsStore::landed() {
    if (written_.file && fileAt(file_) == written_.file) return true;
    const Values values = readableKeys(db_).value_or(Values{});
    close();
    // SQLite leaves the log and index of a file deleted while open where they are; beside the file now at the path
    // they would be read as its own. This store's are removed; a log that came with a replacing file stays.
    for (const auto& [suffix, id] : {std::pair{"-wal", written_.log}, std::pair{"-shm", written_.index}})
        if (id && fileAt(file_.string() + suffix) == id) ::unlink((file_.string() + suffix).c_str());
    Log::warning("settings store " + file_.string() +
                 " was deleted or replaced while the game ran; writing this run's " + keyCount(values.size()) +
                 " to it again");
    openFile();
    if (!unsaved_) unsaved_ = std::make_unique<MemorySettingsStore>(allValues());
    for (const auto& [key, value] : values)
        keep(key, value);
    if (!writePending()) return false;
    if (fileAt(file_) == written_.file) return true;
    markUnsaved("deleted while it was written",
                "settings store " + file_.string() +
                    " was deleted again while it was written; the next write tries again");
    return false;
}

void SqliteSettingsStore::reportFailure(std::string_view what, std::string_view key) const {
    std::string line = "settings store " + file_.string() + ": cannot " + std::string(what);
    if (!key.empty()) line += " key \"" + std::string(key) + "\"";
    Log::error(line + " (" + sqlite3_errmsg(db_) + ")");
}

} // namespace mallard
