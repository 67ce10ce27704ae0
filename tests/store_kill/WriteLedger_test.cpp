/*
 * Feeds scripted output lines to a WriteLedger and checks its answers, with no game or store
 * running. One test replays a table of kills and compares the reported losses with the expected
 * text; the other feeds sequences that break the rules and checks the error they end in. Each case
 * gets a new ledger, so none depends on another.
 */
#include "store_kill/WriteLedger.h"

#include <gtest/gtest.h>

using namespace mallard;
using namespace mallard::test;

namespace {

using Values = SettingsStore::Values;

// An empty lost means that stored must equal one of the two accepted states as a whole, not just
// key by key.
struct KillCase {
    const char* what;
    std::vector<const char*> lines; // what the run said before the kill
    Values stored;                  // what the store holds after it
    std::vector<std::string> lost;
};

// The run started from Level 1, SavedLevel 1.
const KillCase kKillCases[] = {
    {"acknowledged and there",
     {"mallard: writing Level 2", "mallard: stored Level 2"},
     {{"Level", 2}, {"SavedLevel", 1}},
     {}},
    {"under way, done", {"mallard: writing Level 2"}, {{"Level", 2}, {"SavedLevel", 1}}, {}},
    {"under way, not done", {"mallard: writing Level 2"}, {{"Level", 1}, {"SavedLevel", 1}}, {}},
    {"a new key under way, done",
     {"mallard: writing TotalMoney 200"},
     {{"Level", 1}, {"SavedLevel", 1}, {"TotalMoney", 200}},
     {}},
    {"acknowledged, gone back",
     {"mallard: writing Level 2", "mallard: stored Level 2"},
     {{"Level", 1}, {"SavedLevel", 1}},
     {"Level holds 1; acknowledged 2"}},
    {"acknowledged, gone", {}, {{"Level", 1}}, {"SavedLevel holds nothing; acknowledged 1"}},
    {"changed with no write",
     {"mallard: writing Level 2"},
     {{"Level", 2}, {"SavedLevel", 5}},
     {"SavedLevel holds 5; acknowledged 1"}},
    {"a deletion of every key cut in half",
     {"mallard: deleting every key"},
     {{"Level", 1}},
     {"the store holds part of a write of several keys"}},
    {"other lines say nothing",
     {"autoplay: level 1 won, 13.9 s simulated", "mallard: scene=MainScene frames=2"},
     {{"Level", 1}, {"SavedLevel", 1}},
     {}},
};

TEST(WriteLedger, AKilledRunLeavesTheAcknowledgedValuesOrTheWriteUnderWayDone) {
    for (const KillCase& c : kKillCases) {
        SCOPED_TRACE(c.what);
        // These values count as acknowledged before any line is read, which is why a case with no
        // lines can still lose SavedLevel.
        WriteLedger ledger({{"Level", 1}, {"SavedLevel", 1}});
        // Every line here must be accepted, including "mallard: scene=MainScene frames=2", which
        // has the prefix but no store verb.
        for (const char* line : c.lines)
            EXPECT_EQ(ledger.read(line), "");
        EXPECT_EQ(ledger.lost(c.stored), c.lost);
    }
}

TEST(WriteLedger, StoreLinesOutOfOrderAreErrors) {
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"mallard: stored Level 2"}, "an acknowledgement of a write not announced: stored Level 2"},
        {{"mallard: writing Level 2", "mallard: stored Level 3"}, "an acknowledgement of a write not announced"},
        {{"mallard: writing Level 2", "mallard: writing SavedLevel 2"}, "a write was never acknowledged"},
        {{"mallard: writing Level two"}, "a store line that cannot be read: writing Level two"},
        {{"mallard: writing Level"}, "a store line that cannot be read: writing Level"},
    };
    for (const auto& [lines, error] : cases) {
        SCOPED_TRACE(error);
        WriteLedger ledger;
        std::string last;
        for (const char* line : lines)
            last = ledger.read(line);
        // Compares only the start, because the ledger appends the offending line to its message
        // and some cases leave that out.
        EXPECT_TRUE(last.starts_with(error)) << last;
        // No case completes a matching pair: "stored Level 3" after "writing Level 2" is refused
        // before the count rises.
        EXPECT_EQ(ledger.acknowledged(), 0);
    }
}

} // namespace
