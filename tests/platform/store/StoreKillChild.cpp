// The program the kill test kills: it resumes at the level the store holds and wins level after level as the
// level scene records a win (the level raised, the open level raised, the reward credited), printing "ack KEY
// VALUE" once each write has returned durable. The parent kills it at random moments.
#include "level_flow/StoredProgress.h"
#include "platform/store/SqliteSettingsStore.h"

#include <cstdio>
#include <string_view>

using namespace mallard;

namespace {

void acknowledge(std::string_view key, int32_t value) {
    std::printf("ack %.*s %d\n", static_cast<int>(key.size()), key.data(), value);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    SqliteSettingsStore store(argv[1]);
    if (!store.isDurable()) return 3;
    std::printf("resume %d\n", StoredProgress::levelToPlay(store));
    std::fflush(stdout);
    for (int32_t level = StoredProgress::levelToPlay(store);; level = level >= 19 ? 0 : level + 1) {
        if (!store.setInt(StoredProgress::Level, level + 1)) return 4;
        acknowledge(StoredProgress::Level, level + 1);
        if (store.getInt(StoredProgress::SavedLevel) < level + 1) {
            if (!store.setInt(StoredProgress::SavedLevel, level + 1)) return 4;
            acknowledge(StoredProgress::SavedLevel, level + 1);
        }
        acknowledge(StoredProgress::TotalMoney, StoredProgress::creditCoins(store, StoredProgress::kLevelReward));
    }
}
