#include "level_flow/StoredProgress.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace mallard;

namespace {

// The kills to survive: MALLARD_KILLS (scripts/store_kill runs 1,000), else 50.
int killCount() {
    const char* asked = std::getenv("MALLARD_KILLS");
    return asked ? std::atoi(asked) : 50;
}

struct Child {
    pid_t pid = -1;
    int out = -1; // its standard output
};

Child startChild(const std::string& storeFile) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(MALLARD_KILL_CHILD, MALLARD_KILL_CHILD, storeFile.c_str(), nullptr);
        _exit(127);
    }
    close(pipeEnds[1]);
    return {pid, pipeEnds[0]};
}

// Reads what the child said until it is killed; the last value acknowledged per key, and the level it resumed at.
void readAcks(int fd, std::map<std::string, int32_t>& acked, int& resumedAt) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(fd);
    std::istringstream lines(text);
    for (std::string word; lines >> word;) {
        if (word == "resume") lines >> resumedAt;
        if (word != "ack") continue;
        std::string key;
        int32_t value = 0;
        // A line cut by the kill is not an acknowledgement.
        if (lines >> key >> value && text.find('\n', static_cast<size_t>(lines.tellg())) != std::string::npos)
            acked[key] = value;
    }
}

// The stored value keeps what was known before the kill (acknowledged, or found in the store after the kill
// before): it is that value or the one the killed write was storing (the level after it, 1 after the last; the
// open level and the coins only grow).
bool kept(const std::string& key, int32_t stored, int32_t acknowledged) {
    if (key == StoredProgress::Level) return stored == acknowledged || stored == acknowledged % 20 + 1;
    return stored >= acknowledged;
}

TEST(StoreKill, EveryAcknowledgedValueSurvivesSigkillAndTheGameResumesAtTheStoredLevel) {
    const test::TempFolder files;
    const std::string storeFile = (files / "settings.db").string();
    std::mt19937 random(17);
    std::uniform_int_distribution<int> delayMicros(0, 30000);
    std::map<std::string, int32_t> acked;
    int lost = 0;
    const int kills = killCount();
    for (int round = 0; round < kills; ++round) {
        int32_t expectedResume = -1;
        {
            const SqliteSettingsStore store(storeFile);
            ASSERT_TRUE(store.isDurable()) << "after kill " << round << ": " << store.unsavedReason();
            for (auto& [key, value] : acked) {
                const bool keptIt = kept(key, store.getInt(key), value);
                lost += keptIt ? 0 : 1;
                EXPECT_TRUE(keptIt) << key << " holds " << store.getInt(key) << ", " << value
                                    << " was acknowledged before kill " << round;
                // A write that finished unacknowledged is what the next run goes on from.
                value = store.getInt(key);
            }
            if (round > 0) expectedResume = StoredProgress::levelToPlay(store);
        }
        Child child = startChild(storeFile);
        ASSERT_GT(child.pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(5000 + delayMicros(random)));
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
        int resumedAt = -1;
        readAcks(child.out, acked, resumedAt);
        if (round > 0 && resumedAt >= 0) {
            EXPECT_EQ(resumedAt, expectedResume) << "kill " << round;
        }
    }
    EXPECT_EQ(lost, 0);
    std::printf("store kill: %d kills, %d values lost, %d acknowledged wins\n", kills, lost, acked["TotalMoney"] / 200);
}

} // namespace
