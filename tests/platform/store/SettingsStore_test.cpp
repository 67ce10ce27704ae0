/*
 * Runs one set of behaviour tests against both the in-memory store and the SQLite store, so that
 * the two answer alike through the SettingsStore interface. Each test is instantiated once per
 * Backend: the fixture builds a new store through that backend's factory, inside a temporary
 * folder and with the log captured. The tests then speak to the store through the interface alone.
 */
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/SqliteSettingsStore.h"

#include "platform/core/Log.h"
#include "support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace mallard {
namespace {

namespace fs = std::filesystem;

// The behaviour every backend shares.
using StoreFactory = std::function<std::unique_ptr<SettingsStore>(const fs::path& folder)>;

struct Backend {
    const char* name;
    StoreFactory make;
};
// googletest finds this by argument-dependent lookup and prints the name in failures instead of
// the struct's raw bytes.
void PrintTo(const Backend& b, std::ostream* os) {
    *os << b.name;
}

class SettingsStoreContract : public testing::TestWithParam<Backend> {
protected:
    // The order of these members matters: the store's initialiser needs the folder, its opening
    // messages need the capture in place, and on teardown the store goes before both.
    test::TempFolder folder_;
    LogCapture log_;
    std::unique_ptr<SettingsStore> store_ = GetParam().make(folder_.path());
};

TEST_P(SettingsStoreContract, AbsentKeysReadZeroAndWritesReadBack) {
    EXPECT_EQ(store_->getInt("Level"), 0);
    EXPECT_FALSE(store_->hasKey("Level"));
    EXPECT_TRUE(store_->setInt("Level", 4));
    EXPECT_TRUE(store_->setInt("Level", 5)); // overwrite, not a second row
    EXPECT_EQ(store_->getInt("Level"), 5);
    EXPECT_TRUE(store_->hasKey("Level"));
    // "Level" holds 5 here, so a 0 shows that the lower-case spelling is another, absent key.
    EXPECT_EQ(store_->getInt("level"), 0) << "keys are case-sensitive";
    EXPECT_TRUE(log_.errors().empty());
}

TEST_P(SettingsStoreContract, KeepsTheWholeIntRangeAndZero) {
    for (int32_t v : {std::numeric_limits<int32_t>::min(), -1, 0, std::numeric_limits<int32_t>::max()}) {
        ASSERT_TRUE(store_->setInt("TotalMoney", v));
        EXPECT_EQ(store_->getInt("TotalMoney"), v);
    }
    EXPECT_TRUE(store_->hasKey("TotalMoney")) << "a stored 0 is still a key";
}

TEST_P(SettingsStoreContract, KeysAreDataNeverSql) {
    // Quotes that would end an SQL literal, pattern wildcards and non-ASCII text: a key pasted
    // into a statement instead of bound to it would fail here.
    const std::string hostile[] = {"x'); DELETE FROM settings; --", "Level\" OR 1=1 --", "", "ключ", "%_*?"};
    ASSERT_TRUE(store_->setInt("Level", 7));
    // The keys get 1 to 5 in order and the second loop counts through the same numbers, so two
    // keys sharing one row would show as a wrong value.
    int n = 1;
    for (const std::string& key : hostile)
        ASSERT_TRUE(store_->setInt(key, n++));
    n = 1;
    for (const std::string& key : hostile)
        EXPECT_EQ(store_->getInt(key), n++) << key;
    EXPECT_EQ(store_->getInt("Level"), 7);
    EXPECT_TRUE(store_->deleteKey(hostile[0]));
    EXPECT_EQ(store_->getInt("Level"), 7);
    EXPECT_FALSE(store_->hasKey(hostile[0]));
}

TEST_P(SettingsStoreContract, DeleteKeyAndDeleteAll) {
    // "Level" is also the tail of "SavedLevel", so a delete that matched by pattern would take
    // both.
    store_->setInt("Level", 3);
    store_->setInt("SavedLevel", 3);
    store_->setInt("loading", 1);
    EXPECT_TRUE(store_->deleteKey("Level"));
    // Deleting a key that was never stored counts as success.
    EXPECT_TRUE(store_->deleteKey("never-written"));
    EXPECT_FALSE(store_->hasKey("Level"));
    EXPECT_EQ(store_->getInt("SavedLevel"), 3);
    EXPECT_TRUE(store_->deleteAll());
    for (const char* key : {"Level", "SavedLevel", "loading"}) {
        EXPECT_FALSE(store_->hasKey(key));
        EXPECT_EQ(store_->getInt(key), 0);
    }
    EXPECT_TRUE(store_->setInt("Tutorial", 1)) << "the store goes on after a wipe";
    EXPECT_EQ(store_->getInt("Tutorial"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Backends, SettingsStoreContract,
    testing::Values(Backend{"Memory", [](const fs::path&) { return std::make_unique<MemorySettingsStore>(); }},
                    Backend{"Sqlite",
                            [](const fs::path& folder) {
                                return std::make_unique<SqliteSettingsStore>(folder / "settings.db");
                            }}),
    [](const testing::TestParamInfo<Backend>& p) { return std::string(p.param.name); });

} // namespace
} // namespace mallard
