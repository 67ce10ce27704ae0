#include "platform/store/SqliteSettingsStore.h"

#include "platform/core/Log.h"
#include "platform/store/HostileDisk.h"
#include "support/TempFolder.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mallard {
namespace {

namespace fs = std::filesystem;
using test::NoRoomToWrite;
using test::ReadOnly;

// Sets an environment variable for one scope and restores what was there.
class ScopedEnv {
public:
    // A null value means the variable is to be absent for the scope. The old value is copied
    // before the change because setenv may invalidate the pointer getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Kept as a bare pointer and used again in the destructor, so the name must outlive the
    // object; the tests pass string literals.
    const char* name_;
    // Empty when the variable was not set at all, which is different from being set to an empty
    // string: the destructor then removes it.
    std::optional<std::string> old_;
};

// Lists one folder without descending into it. The iteration order of a directory is unspecified,
// so the result is sorted.
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(folder))
        out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

// ---- the file ----

class SqliteStoreFile : public testing::Test {
protected:
    // The "mallard" folder does not exist in a fresh temporary folder, so opening a store here
    // also makes the store create it.
    fs::path file() const { return folder_.path() / "mallard" / "settings.db"; }

    test::TempFolder folder_;
    LogCapture log_;
};

TEST_F(SqliteStoreFile, SurvivesARestart) {
    {
        // This store lives in its own block so that it is closed before the same path is opened
        // again.
        SqliteSettingsStore store(file());
        EXPECT_TRUE(store.isDurable());
        EXPECT_EQ(store.notice(), "");
        store.setInt("Level", 5);
        store.setInt("SavedLevel", 9);
        store.setInt("gone", 1);
        store.deleteKey("gone");
    }
    SqliteSettingsStore again(file());
    EXPECT_EQ(again.getInt("Level"), 5);
    EXPECT_EQ(again.getInt("SavedLevel"), 9);
    EXPECT_FALSE(again.hasKey("gone"));
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(SqliteStoreFile, CreatesItsFolderAndAnOwnerOnlyFile) {
    const fs::path deep = folder_.path() / "a" / "settings.db";
    // The mask belongs to the whole process, so it is put back as soon as the constructor has run.
    const mode_t oldMask = ::umask(0); // owner-only whatever the umask allows
    SqliteSettingsStore store(deep);
    ::umask(oldMask);
    store.setInt("Level", 1);
    struct stat info {};
    ASSERT_EQ(::stat(deep.c_str(), &info), 0);
    // The mask strips the file-type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((folder_.path() / "a").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The store is still open, so files SQLite keeps beside the database, such as a journal, are
    // checked too if they exist; 0077 selects the group and other bits.
    for (const fs::path& f : filesIn(deep.parent_path())) {
        ASSERT_EQ(::stat(f.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0077, 0u) << f << " is readable by others";
    }
}

// A write that returned is on disk: the child process writes and then dies without any clean-up.
TEST_F(SqliteStoreFile, AKillRightAfterAWriteLosesNothing) {
    // One way to end the child. The label doubles as the key of the child's last write, and an
    // expected signal of 0 marks an ordinary exit.
    struct Death {
        const char* how;
        std::function<void()> die;
        int expectSignal;
    };
    // _exit skips destructors, atexit handlers and stream flushing, and SIGKILL cannot be caught,
    // so neither gives the store a chance to finish work it had put off.
    const Death deaths[] = {
        {"_exit", [] { ::_exit(0); }, 0},
        {"SIGKILL", [] { ::raise(SIGKILL); }, SIGKILL},
    };
    int value = 100;
    for (const Death& death : deaths) {
        // The rounds write 101 and 102, so the second cannot pass on the "Level" the first one
        // left in the file.
        ++value;
        // No store is open in the parent at this point, as each round's reopened store ends with
        // the loop body. This matters because an SQLite connection must not be carried across a
        // fork.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto* store = new SqliteSettingsStore(file()); // never closed: the process just ends
            store->setInt("Level", value);
            store->setInt(death.how, value);
            death.die();
        }
        int status = 0;
        // Waiting also makes sure the child is gone before the file is reopened.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (death.expectSignal) {
            ASSERT_TRUE(WIFSIGNALED(status)) << death.how;
            EXPECT_EQ(WTERMSIG(status), death.expectSignal);
        }
        SqliteSettingsStore reopened(file());
        EXPECT_EQ(reopened.getInt("Level"), value) << death.how;
        EXPECT_EQ(reopened.getInt(death.how), value) << death.how;
    }
    EXPECT_TRUE(log_.errors().empty());
}

// Two copies of the game started at once on a new file both make its table; neither may end up unsaved.
TEST_F(SqliteStoreFile, TwoProcessesStartingTogetherOnANewFileBothWriteToIt) {
    for (int trial = 0; trial < 20; ++trial) {
        const fs::path place = folder_.path() / ("new" + std::to_string(trial) + ".db");
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        pid_t children[2];
        for (int who = 0; who < 2; ++who) {
            children[who] = ::fork();
            ASSERT_GE(children[who], 0);
            if (children[who] == 0) {
                ::close(gate[1]);
                char go = 0;
                (void)!::read(gate[0], &go, 1); // returns when the parent closes its end: both start at once
                SqliteSettingsStore store(place);
                const bool wrote = store.setInt("copy" + std::to_string(who), who + 1);
                ::_exit(wrote && store.isDurable() ? 0 : 1);
            }
        }
        ::close(gate[0]);
        ::close(gate[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "trial " << trial << ": a copy ran unsaved";
        }
        SqliteSettingsStore reopened(place);
        EXPECT_EQ(reopened.getInt("copy0"), 1) << "trial " << trial;
        EXPECT_EQ(reopened.getInt("copy1"), 2) << "trial " << trial;
    }
    EXPECT_TRUE(log_.errors().empty()) << testing::PrintToString(log_.texts());
}

// ---- damaged files ----

struct DamageCase {
    const char* name;
    // Leaves a damaged file at the given path; it runs before the store under test is opened.
    std::function<void(const fs::path& file)> damage;
    bool salvageable; // some of the file's keys can still be read
};
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// Makes the folder itself, since no store has run yet to create it. The stream is a temporary, so
// the bytes are flushed and the file closed when the statement ends.
void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A sound SQLite file whose one table is not the store's: it opens without complaint, so the
// trouble has to be noticed from the schema. A failed ASSERT leaves just this helper, not the
// calling test.
void makeForeignDatabase(const fs::path& file) {
    fs::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points REAL)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Enough rows to fill many pages, so that losing a few still leaves keys to salvage. The
// damaged-file test also uses it as the bound when it looks for survivors.
constexpr int kManyKeys = 2000;

// Key i holds the value i, for example "key17" holds 17, so a survivor can be checked from its
// name alone. The store closes on return, before the caller damages the file.
void writeManyKeys(const fs::path& file) {
    SqliteSettingsStore store(file);
    for (int i = 0; i < kManyKeys; ++i)
        store.setInt("key" + std::to_string(i), i);
}

// A store of many pages that loses its tail, as when a copy or a disk gave out half-way.
std::function<void(const fs::path&)> truncatedStore(uintmax_t lostBytes) {
    // The size is captured by value because the callable sits in the parameter table and runs long
    // after this function has returned.
    return [lostBytes](const fs::path& file) {
        writeManyKeys(file);
        // More than half of the file must remain: losing 3 * 4096 = 12288 bytes needs a file of
        // over 24576.
        ASSERT_GT(fs::file_size(file), 2 * lostBytes);
        fs::resize_file(file, fs::file_size(file) - lostBytes);
    };
}

// A store with one page in the middle overwritten by garbage.
void storeWithABadPage(const fs::path& file) {
    writeManyKeys(file);
    // Opening for both reading and writing keeps the existing content; opening for output alone
    // would empty the file.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    // Rounds the middle down to a multiple of 4096, so that one whole block is hit: in a file of
    // 53248 bytes the half is 26624, which gives block 6 and offset 24576.
    out.seekp(static_cast<std::streamoff>(fs::file_size(file) / 2 / 4096 * 4096));
    out << std::string(4096, '\x5a');
}

// The base fixture already derives from testing::Test, so the parameter comes in through the
// interface class instead of TestWithParam.
class DamagedStoreFile : public SqliteStoreFile, public testing::WithParamInterface<DamageCase> {};

// Every key is read back with the value it was written with, or not at all.
TEST_P(DamagedStoreFile, IsReportedOnceAndMovedAsideAfterItsReadableKeysAreCopiedToTheNewStore) {
    GetParam().damage(file());
    // The bytes are taken before any store touches the damaged file, for comparison with the file
    // that is moved aside.
    std::ifstream in(file(), std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Drops what preparing the file may have logged, so the errors counted below come from opening
    // the damaged one.
    log_.clear();

    int kept = 0;
    {
        SqliteSettingsStore store(file());
        EXPECT_TRUE(store.isDurable());
        for (int i = 0; i < kManyKeys; ++i) {
            const std::string key = "key" + std::to_string(i);
            // A lost key is acceptable, a wrong value is not. hasKey is asked first because getInt
            // answers 0 for an absent key, which would look like a wrong value.
            if (!store.hasKey(key)) continue;
            EXPECT_EQ(store.getInt(key), i) << key;
            ++kept;
        }
        EXPECT_TRUE(store.setInt("Level", 2));
    }
    // Only whether something survived is fixed per case; how many keys do depends on how the rows
    // fell on the pages.
    EXPECT_EQ(kept > 0, GetParam().salvageable) << kept << " keys kept";
    // At least one key must be lost, otherwise the damage did not reach the data.
    EXPECT_LT(kept, kManyKeys);
    ASSERT_EQ(log_.errors().size(), 1u) << testing::PrintToString(log_.texts());
    const std::string line = log_.errors()[0];
    EXPECT_NE(line.find("settings store " + file().string() + " is damaged ("), std::string::npos) << line;
    // The wording follows the count found above: 1500 survivors must end the line with "the 1500
    // keys that could still be read", none with "an empty store".
    const std::string started =
        kept ? "and started a new store with the " + std::to_string(kept) + " keys that could still be read"
             : "and started an empty store";
    EXPECT_TRUE(line.ends_with(started)) << line;

    // Only the start of the new name is matched here; the full path is then looked for in the log
    // line.
    std::vector<fs::path> aside;
    for (const fs::path& f : filesIn(file().parent_path()))
        if (f.filename().string().starts_with("settings.db.damaged-")) aside.push_back(f);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(line.find("moved it to " + aside[0].string()), std::string::npos) << line;
    std::ifstream damaged(aside[0], std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(damaged)), std::istreambuf_iterator<char>()), original)
        << "the damaged file is kept as it was";

    log_.clear();
    // Opening the replacement must log nothing, which shows that the new file is not itself taken
    // for damaged.
    SqliteSettingsStore reopened(file());
    EXPECT_EQ(reopened.getInt("Level"), 2) << "the new store is a working file";
    // A count is enough here, since the values were compared while the first store was open.
    int keptOnDisk = 0;
    for (int i = 0; i < kManyKeys; ++i)
        keptOnDisk += reopened.hasKey("key" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(keptOnDisk, kept) << "the copied keys were written to the new file";
    EXPECT_TRUE(log_.errors().empty());
}

// The two truncations differ in where the file ends: cutting 12288 bytes removes whole blocks of
// 4096, while cutting 1000 leaves a partial one. The foreign database is well formed but holds
// none of the store's keys, so nothing is salvageable.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreFile,
                         testing::Values(DamageCase{"NotADatabase",
                                                    [](const fs::path& f) {
                                                        writeBytes(f,
                                                                   "Level=3\nSavedLevel=3\n" + std::string(600, 'x'));
                                                    },
                                                    false},
                                         DamageCase{"WrongSchema", makeForeignDatabase, false},
                                         DamageCase{"TruncatedByPages", truncatedStore(3 * 4096), true},
                                         DamageCase{"TruncatedMidPage", truncatedStore(1000), true},
                                         DamageCase{"BadPage", storeWithABadPage, true}),
                         [](const testing::TestParamInfo<DamageCase>& p) { return std::string(p.param.name); });

TEST_F(SqliteStoreFile, TwoDamagedFilesInTheSameSecondAreBothKept) {
    for (int i = 0; i < 2; ++i) {
        // The second round overwrites the new store that the first one left, so each round has a
        // damaged file of its own to move aside.
        writeBytes(file(), "garbage " + std::to_string(i) + std::string(200, '#'));
        SqliteSettingsStore store(file());
    }
    int aside = 0;
    for (const fs::path& f : filesIn(file().parent_path()))
        aside += f.filename().string().starts_with("settings.db.damaged-") ? 1 : 0;
    // If both rounds chose the same name, the second file would replace the first and the count
    // would be 1.
    EXPECT_EQ(aside, 2);
}

// ---- files that cannot be written ----

// Nowhere to keep a file: the run still keeps its values, but no write claims to be durable.
TEST_F(SqliteStoreFile, WithNoFileWritesAreKeptForTheRunAndSayFalse) {
    // A regular file stands where a folder is needed, so creating the folder fails whatever the
    // permissions are.
    writeBytes(folder_.path() / "plain-file", "not a folder");
    const fs::path underAFile = folder_.path() / "plain-file" / "settings.db";
    fs::create_directories(folder_.path() / "locked");
    const fs::path inALockedFolder = folder_.path() / "locked" / "settings.db";
    for (const fs::path& place : {underAFile, inALockedFolder}) {
        SCOPED_TRACE(place);
        log_.clear();
        // Declared before the store and so destroyed after it: the folder stays locked for the
        // store's whole life.
        ReadOnly locked(folder_.path() / "locked");
        SqliteSettingsStore store(place);
        EXPECT_FALSE(store.isDurable());
        EXPECT_TRUE(store.notice().starts_with("Progress cannot be saved: ")) << store.notice();
        ASSERT_EQ(log_.errors().size(), 1u) << testing::PrintToString(log_.texts());
        // The folder's path is also the start of the file's path, so a message naming either one
        // passes.
        EXPECT_NE(log_.errors()[0].find(place.parent_path().string()), std::string::npos) << log_.errors()[0];
        EXPECT_FALSE(store.setInt("Level", 3));
        EXPECT_FALSE(store.setInt("Level", 4));
        EXPECT_EQ(store.getInt("Level"), 4);
        // The result speaks of the disk, not of the run: the wipe is refused as durable, yet the
        // key is gone from memory.
        EXPECT_FALSE(store.deleteAll());
        EXPECT_FALSE(store.hasKey("Level"));
        EXPECT_EQ(log_.errors().size(), 1u) << "logged once";
        EXPECT_FALSE(fs::exists(place));
    }
}

struct Hostility {
    const char* name;
    // A shared_ptr<void> can hold guards of different types and still runs the right destructor
    // when it is released.
    std::function<std::shared_ptr<void>(const fs::path& file)> begin; // ends when the result is released
    // The expected reason, compared word for word in both the notice and the log line.
    const char* cause;
};

class UnwritableStoreFile : public SqliteStoreFile, public testing::WithParamInterface<Hostility> {};

// What the file holds is read; writes say false and are logged once; the file is left as it was.
TEST_P(UnwritableStoreFile, IsReadAndWritesThatCannotBeDurableSayFalse) {
    {
        SqliteSettingsStore store(file());
        store.setInt("Level", 4);
        store.setInt("SavedLevel", 7);
    }
    log_.clear();
    {
        // The guard outlives the store declared after it, so the store is also closed while the
        // file cannot be written.
        const std::shared_ptr<void> hostile = GetParam().begin(file());
        SqliteSettingsStore store(file());
        EXPECT_EQ(store.getInt("Level"), 4);
        EXPECT_EQ(store.getInt("SavedLevel"), 7);
        // The store knows this from opening the file, before a write has been asked of it.
        EXPECT_FALSE(store.isDurable());
        EXPECT_EQ(store.notice(), "Progress cannot be saved: " + file().string() + ": " + GetParam().cause);
        ASSERT_EQ(log_.errors().size(), 1u) << testing::PrintToString(log_.texts());
        EXPECT_EQ(log_.errors()[0], "settings store " + file().string() + " cannot be written (" + GetParam().cause +
                                        "); read its 2 keys; progress cannot be saved");

        EXPECT_FALSE(store.setInt("Level", 5));
        EXPECT_EQ(store.getInt("Level"), 5) << "the run goes on with what it asked for";
        EXPECT_FALSE(store.deleteKey("SavedLevel"));
        EXPECT_FALSE(store.hasKey("SavedLevel"));
        EXPECT_EQ(log_.errors().size(), 1u) << "logged once";
    }
    SqliteSettingsStore afterwards(file());
    // With the guard gone the file can be written again, but it still holds 4 and 7: the changes
    // refused above lived in that run's memory and are not written when the store closes.
    EXPECT_TRUE(afterwards.isDurable());
    EXPECT_EQ(afterwards.getInt("Level"), 4);
    EXPECT_EQ(afterwards.getInt("SavedLevel"), 7);
}

// The folder case works because SQLite has to create its journal beside the database, so a
// writable file in a locked folder is not enough. "File too large" is the system's text for EFBIG,
// not the message for a device without space. That row ignores the path since its guard takes
// none.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnwritableStoreFile,
    testing::Values(
        Hostility{"ReadOnlyFile", [](const fs::path& f) { return std::make_shared<ReadOnly>(f); }, "Permission denied"},
        Hostility{"ReadOnlyFolder", [](const fs::path& f) { return std::make_shared<ReadOnly>(f.parent_path()); },
                  "read-only"},
        Hostility{"FullDisk", [](const fs::path&) { return std::make_shared<NoRoomToWrite>(); }, "File too large"}),
    [](const testing::TestParamInfo<Hostility>& p) { return std::string(p.param.name); });

// The disk fills while the game runs: the run keeps its values, and once there is room they are all written.
TEST_F(SqliteStoreFile, WritesThatFailDuringTheRunAreWrittenWhenThereIsRoomAgain) {
    SqliteSettingsStore store(file());
    // This store opens while there is room, so the failure comes in mid-run and not at the
    // opening.
    ASSERT_TRUE(store.setInt("Level", 1));
    {
        NoRoomToWrite full;
        EXPECT_FALSE(store.setInt("Level", 2));
        EXPECT_FALSE(store.setInt("TotalMoney", 200));
        // Even deleting a key that was never stored says false while changes are waiting to reach
        // the disk.
        EXPECT_FALSE(store.deleteKey("gone"));
        EXPECT_EQ(store.getInt("Level"), 2);
        EXPECT_TRUE(store.notice().starts_with("Progress cannot be saved: " + file().string() + ": "))
            << store.notice();
    }
    // Three changes failed, but the log has one line, and it names the key of the first.
    ASSERT_EQ(log_.errors().size(), 1u) << testing::PrintToString(log_.texts());
    EXPECT_TRUE(log_.errors()[0].starts_with("settings store " + file().string() + ": cannot write key \"Level\" ("))
        << log_.errors()[0];
    EXPECT_TRUE(log_.errors()[0].ends_with("); progress cannot be saved until the file can be written"));
    // One successful write also brings the waiting changes to the file, which the reopened store
    // below confirms with "Level" 2 and "TotalMoney" 200.
    EXPECT_TRUE(store.setInt("Tutorial", 1));
    EXPECT_TRUE(store.isDurable());
    EXPECT_TRUE(log_.contains("settings store " + file().string() + ": writes are durable again"));

    // The first store is still open, so these values cannot come from a last write at its closing.
    SqliteSettingsStore reopened(file());
    EXPECT_EQ(reopened.getInt("Level"), 2);
    EXPECT_EQ(reopened.getInt("TotalMoney"), 200);
    EXPECT_EQ(reopened.getInt("Tutorial"), 1);
}

// Another copy of the game holds the file while this one writes. Catching up writes back only what this run changed:
// what the other committed meanwhile survives, and clearing the store clears only the keys this run knew of.
TEST_F(SqliteStoreFile, CatchingUpAfterALockedOutWriteKeepsWhatAnotherCopyWroteMeanwhile) {
    SqliteSettingsStore store(file());
    for (const char* key : {"Level", "Gone", "Kept"})
        ASSERT_TRUE(store.setInt(key, 1));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    const auto otherCopy = [&](const char* sql) {
        EXPECT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(other);
    };
    const auto onDisk = [&] { return SqliteSettingsStore(file()).allValues(); };

    otherCopy("BEGIN IMMEDIATE");
    EXPECT_FALSE(store.setInt("Level", 2)) << "locked out";
    otherCopy("INSERT INTO settings VALUES ('Other', 5)");
    otherCopy("COMMIT");
    EXPECT_TRUE(store.deleteKey("Gone"));
    EXPECT_TRUE(store.isDurable());
    EXPECT_EQ(onDisk(), (SettingsStore::Values{{"Kept", 1}, {"Level", 2}, {"Other", 5}}));

    otherCopy("BEGIN IMMEDIATE");
    EXPECT_FALSE(store.deleteAll());
    otherCopy("INSERT INTO settings VALUES ('Late', 7)");
    otherCopy("COMMIT");
    EXPECT_TRUE(store.setInt("Level", 3));
    EXPECT_EQ(onDisk(), (SettingsStore::Values{{"Late", 7}, {"Level", 3}}));
    EXPECT_EQ(store.allValues(), onDisk());
    sqlite3_close(other);
}

// The file deleted (or replaced) while the game runs: the next write notices, writes every value of the run to the
// file at the path and says so once; a write counts as stored only once it is in that file.
TEST_F(SqliteStoreFile, AFileDeletedWhileTheGameRunsIsWrittenAgainWithEveryValueOfTheRun) {
    struct Loss {
        const char* what;
        std::function<void(const fs::path&)> remove;
        SettingsStore::Values brought; // by the file now at the path
    };
    const Loss losses[] = {
        {"the file", [](const fs::path& f) { fs::remove(f); }, {}},
        {"the file and its journals",
         [](const fs::path& f) {
             for (const char* suffix : {"", "-wal", "-shm"})
                 fs::remove(f.string() + suffix);
         },
         {}},
        {"its folder", [](const fs::path& f) { fs::remove_all(f.parent_path()); }, {}},
        {"replaced by another store",
         [](const fs::path& f) {
             const fs::path restored = f.string() + ".restored";
             SqliteSettingsStore(restored).setInt("Restored", 1);
             fs::rename(restored, f);
         },
         {{"Restored", 1}}},
    };
    int n = 0;
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.what);
        const fs::path place = folder_.path() / std::to_string(++n) / "settings.db";
        SqliteSettingsStore store(place);
        ASSERT_TRUE(store.setInt("Level", 4));
        ASSERT_TRUE(store.setInt("SavedLevel", 7));
        ASSERT_TRUE(store.setInt("Gone", 1));
        loss.remove(place);
        log_.clear();
        EXPECT_TRUE(store.setInt("Level", 5));
        EXPECT_TRUE(store.deleteKey("Gone"));
        EXPECT_TRUE(store.setInt("TotalMoney", 30));
        EXPECT_TRUE(store.isDurable());
        ASSERT_EQ(log_.lines().size(), 1u) << testing::PrintToString(log_.texts());
        EXPECT_EQ(log_.texts()[0],
                  "settings store " + place.string() +
                      " was deleted or replaced while the game ran; writing this run's 3 keys to it again");
        SettingsStore::Values expected = loss.brought;
        expected.merge(SettingsStore::Values{{"Level", 5}, {"SavedLevel", 7}, {"TotalMoney", 30}});
        EXPECT_EQ(SqliteSettingsStore(place).allValues(), expected);
    }
}

// ---- where the file lives ----

TEST(SqliteStoreLocation, ExplicitPathThenEnvironmentThenXdgThenHome) {
    // Cleared first, so that a value set on the machine running the test cannot decide the result.
    ScopedEnv noOverride("MALLARD_SETTINGS", nullptr);
    ScopedEnv home("HOME", "/home/duck");
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(SqliteSettingsStore::locate(), fs::path("/home/duck/.local/share/mallard/settings.db"));
    }
    {
        ScopedEnv relative("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(SqliteSettingsStore::locate(), fs::path("/home/duck/.local/share/mallard/settings.db"))
            << "a relative XDG_DATA_HOME is ignored";
    }
    // From here on each stronger source is added while the weaker ones stay set, so every result
    // shows which one wins: "/data" over HOME, the override over "/data", and the argument over
    // them all.
    ScopedEnv xdg("XDG_DATA_HOME", "/data");
    EXPECT_EQ(SqliteSettingsStore::locate(), fs::path("/data/mallard/settings.db"));
    // Unlike the data folder, the override names the file itself, so nothing is appended to it.
    // This second guard on the variable is undone first, which leaves the outer one to restore the
    // original value.
    ScopedEnv env("MALLARD_SETTINGS", "/env/s.db");
    EXPECT_EQ(SqliteSettingsStore::locate(), fs::path("/env/s.db"));
    EXPECT_EQ(SqliteSettingsStore::locate("/cli/s.db"), fs::path("/cli/s.db"));
}

} // namespace
} // namespace mallard
