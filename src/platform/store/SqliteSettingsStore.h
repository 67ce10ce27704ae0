#pragma once

#include "platform/store/MemorySettingsStore.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace mallard {

// The settings store in an SQLite file. Every write is its own committed transaction, so a kill right after a
// write loses nothing. A file that is damaged (not a database, not our schema, truncated) is reported once; every
// key that can still be read from it is kept, it is moved aside as FILE.damaged-<UTC time>, and a new store is
// started with the kept keys.
//
// Progress is never lost without a word. A file that can be read but not written (read-only file or folder, full
// disk) is read; when the file cannot be written, or a write to it fails, the store keeps this run's values in
// memory, writes that are not durable return false, one line is logged and unsavedReason() says why. After a
// failed write the changes the run made since are written at the next write, so that it becomes durable again once
// the disk has room or another copy of the game lets go of the file (only those changes: what the other copy wrote
// is kept); a file that could not be opened for writing at start stays unwritten for the run. A file deleted or
// replaced while the game runs is noticed at the next write and written again with every value of the run.
class SqliteSettingsStore final : public SettingsStore {
public:
    // The file to use: explicitPath if not empty, else $MALLARD_SETTINGS, else $XDG_DATA_HOME/mallard/settings.db,
    // else ~/.local/share/mallard/settings.db. Empty when none of these can be formed (no HOME).
    static std::filesystem::path locate(std::string_view explicitPath = {});

    // Opens the store in file, creating it owner-only, and its folder: with every missing level in the standard
    // data folder, else only the last level and only where the one above it exists.
    explicit SqliteSettingsStore(std::filesystem::path file);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    Values allValues() const override;
    int32_t getInt(std::string_view key) const override;
    bool setInt(std::string_view key, int32_t value) override;
    bool hasKey(std::string_view key) const override;
    bool deleteKey(std::string_view key) override;
    bool deleteAll() override;
    const std::string& unsavedReason() const override { return unsavedReason_; }

    const std::filesystem::path& file() const { return file_; }

private:
    struct Statements;
    using Change = std::function<void()>; // a write, made to the run's values and its pending writes

    void openFile();
    bool setUp(bool empty, std::string& error);
    bool prepare();
    void startUnsaved(MemorySettingsStore::Values values, const std::string& cause, const std::string& line);
    bool commit(sqlite3_stmt* bound, std::string_view what, std::string_view key, const Change& change);
    void keep(std::string_view key, std::optional<int32_t> value);
    bool keepUnsaved(const Change& change);
    bool writePending();
    bool landed();
    void markUnsaved(const std::string& cause, const std::string& line);
    void reportFailure(std::string_view what, std::string_view key) const;
    void close();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr; // the file, open for writing; null when it cannot be written this run
    std::unique_ptr<Statements> statements_;
    std::unique_ptr<MemorySettingsStore> unsaved_; // while set: every value of this run, not all of them on disk
    // While unsaved_ is set: what the run wrote (a value) or deleted (none) that the file does not hold yet.
    std::map<std::string, std::optional<int32_t>, std::less<>> pending_;
    // The files db_ writes to, as their paths named them when it was opened: the store, its log and the log's index.
    struct Written {
        using Id = std::optional<std::pair<dev_t, ino_t>>;
        Id file, log, index;
    };
    Written written_;
    std::string unsavedReason_;
};

} // namespace mallard
