/*
 * Checks the exact lines that a settings store wrapper prints around its writes. One test wraps a
 * memory store whose writes succeed, the other an SQLite store without a file whose writes return
 * false. The wrapper prints to a temporary file, which the tests read back.
 */
#include "app/ReportingSettingsStore.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteSettingsStore.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

using namespace mallard;

namespace {

// What the store printed so far.
std::string printed(std::FILE* out) {
    std::string text;
    std::rewind(out);
    // An int holds EOF apart from every byte value, which a char could not.
    for (int c; (c = std::fgetc(out)) != EOF;)
        text += static_cast<char>(c);
    return text;
}

TEST(ReportingSettingsStore, SaysEachWriteBeforeItAndAcknowledgesItOnceDurable) {
    // Declared before the store, so the file is closed only after the store that was given its
    // pointer is gone.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose);
    ReportingSettingsStore store(std::make_unique<MemorySettingsStore>(), out.get());
    EXPECT_TRUE(store.setInt("Level", 3));
    EXPECT_TRUE(store.deleteKey("Level"));
    EXPECT_TRUE(store.setInt("TotalMoney", -7));
    EXPECT_TRUE(store.deleteAll());
    EXPECT_EQ(printed(out.get()), "mallard: writing Level 3\nmallard: stored Level 3\n"
                                  "mallard: deleting Level\nmallard: deleted Level\n"
                                  "mallard: writing TotalMoney -7\nmallard: stored TotalMoney -7\n"
                                  "mallard: deleting every key\nmallard: deleted every key\n");
}

TEST(ReportingSettingsStore, AWriteThatIsNotDurableIsNeverAcknowledged) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose);
    LogCapture log;
    // No file to write (as without HOME): the store keeps the run's values in memory only.
    ReportingSettingsStore store(std::make_unique<SqliteSettingsStore>(std::filesystem::path()), out.get());
    EXPECT_FALSE(store.setInt("Level", 3));
    EXPECT_FALSE(store.deleteAll());
    // Each write is announced, but no "stored" or "deleted" line follows a failed one.
    EXPECT_EQ(printed(out.get()), "mallard: writing Level 3\nmallard: deleting every key\n");
    EXPECT_FALSE(store.isDurable());
}

} // namespace
