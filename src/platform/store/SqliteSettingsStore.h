#pragma once

#include "platform/store/SettingsStore.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace mallard {

// The settings store in an SQLite file. Every write is its own committed transaction, so a kill right after a
// write loses nothing. A file that is damaged (not a database, not our schema, truncated) is reported once,
// moved aside as FILE.damaged-<UTC time>, and replaced by an empty store. When no file can be opened at all
// the store keeps its values in memory for this run and says so in the log.
class SqliteSettingsStore final : public SettingsStore {
public:
    // The file to use: explicitPath if not empty, else $MALLARD_SETTINGS, else $XDG_DATA_HOME/mallard/settings.db,
    // else ~/.local/share/mallard/settings.db. Empty when none of these can be formed (no HOME).
    static std::filesystem::path locate(std::string_view explicitPath = {});

    // Opens (creating, owner-only, with missing folders) the store in file.
    explicit SqliteSettingsStore(std::filesystem::path file);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int32_t getInt(std::string_view key) const override;
    bool setInt(std::string_view key, int32_t value) override;
    bool hasKey(std::string_view key) const override;
    bool deleteKey(std::string_view key) override;
    bool deleteAll() override;

    const std::filesystem::path& file() const { return file_; }
    // False when the store fell back to memory because its file could not be opened.
    bool isPersistent() const { return persistent_; }

private:
    struct Statements;

    bool openFile();
    bool setUp(bool empty);
    void openInMemory();
    bool prepare();
    bool finish(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    void reportFailure(std::string_view what, std::string_view key) const;
    void close();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    bool persistent_ = false;
};

} // namespace mallard
