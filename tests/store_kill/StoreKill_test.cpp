// The store under kill: the game itself runs headless, playing level after level from the level selection with the
// autoplayer and saying each settings write (--print-writes); it is killed with SIGKILL at a random moment and started
// again on the same file. After every kill the store must open undamaged and hold every value the game acknowledged
// (or the one write under way, done), and the next run must resume where the store says: the level selection opens
// the levels up to "SavedLevel", the autoplayer takes the newest, and the level scene plays the "Level" so stored.
//
// MALLARD_KILLS sets the kills (default 50; scripts/store_kill runs 1,000), MALLARD_KILL_SEED the seed of the kill
// moments (default: a new one, printed, so a failure can be rerun).
#include "level_flow/LevelTable.h"
#include "level_flow/StoredProgress.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteSettingsStore.h"
#include "store_kill/GameProcess.h"
#include "store_kill/WriteLedger.h"
#include "support/TempFolder.h"

#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>

using namespace mallard;
using namespace mallard::test;
namespace fs = std::filesystem;
using Clock = GameProcess::Clock;
using std::chrono::microseconds;

namespace {

// A guard against a game that stopped, not a timing: a level takes a fraction of a second even in the sanitizer build.
constexpr auto kPatience = std::chrono::seconds(120);

unsigned long envNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

int32_t storedValue(const SettingsStore::Values& values, std::string_view key) {
    const auto it = values.find(key);
    return it == values.end() ? 0 : it->second;
}

std::string describe(microseconds d) {
    return std::to_string(d.count() / 1000) + "." + std::to_string(d.count() / 100 % 10) + " ms";
}

// ---- what a run says ----

// The lines of one run, fed to the ledger as they come, with what they tell of the levels played.
class RunReader {
public:
    RunReader(GameProcess& game, WriteLedger& ledger) : game_(game), ledger_(ledger) {}

    // Reads lines until `until` holds for one (true) or the deadline passes or the output ends (false).
    bool readUntil(const std::function<bool(std::string_view)>& until, Clock::time_point deadline) {
        while (const std::optional<std::string> line = game_.nextLine(deadline)) {
            take(*line);
            if (until(*line)) return true;
        }
        return false;
    }
    // Every line left: after the kill, those written before it.
    void drain() {
        readUntil([](std::string_view) { return false; }, Clock::now() + kPatience);
    }

    // The write of the level selection (the first of "Level" in a run), once it is durable.
    static bool isSelectionStored(std::string_view line) { return line.starts_with("mallard: stored Level "); }
    // The first of a win's writes: the next level, written before the open level and the coins.
    static bool isWinWrite(std::string_view line) { return line.starts_with("mallard: writing Level "); }
    static bool isStoreLine(std::string_view line) {
        return line.starts_with("mallard: writing ") || line.starts_with("mallard: stored ");
    }

    std::optional<int32_t> selectedLevel;  // the level the selection stored
    std::optional<int32_t> firstLevelLine; // the level of the autoplayer's first line
    int levelsWon = 0;
    std::vector<std::string> storeErrors; // store lines out of order
    std::string tail() const {
        std::string text;
        for (const std::string& line : tail_)
            text += line + "\n";
        return text;
    }

private:
    void take(const std::string& line) {
        // A line the game repeats frame after frame is kept once.
        if (tail_.empty() || tail_.back() != line) {
            tail_.push_back(line);
            if (tail_.size() > 40) tail_.pop_front();
        }
        if (std::string error = ledger_.read(line); !error.empty()) storeErrors.push_back(std::move(error));
        int32_t level = 0;
        if (!selectedLevel && std::sscanf(line.c_str(), "mallard: writing Level %d", &level) == 1)
            selectedLevel = level;
        char result[8] = {};
        if (std::sscanf(line.c_str(), "autoplay: level %d %7s", &level, result) == 2) {
            if (!firstLevelLine) firstLevelLine = level;
            if (std::string_view(result) == "won,") ++levelsWon;
        }
    }

    GameProcess& game_;
    WriteLedger& ledger_;
    std::deque<std::string> tail_;
};

std::vector<std::string> gameArguments(const fs::path& store, int levels) {
    return {MALLARD_EXECUTABLE,     "--headless",     "--autoplay", "--levels",
            std::to_string(levels), "--print-writes", "--settings", store.string()};
}

// ---- when to kill ----

// How long this build takes to reach the level selection's write, and from there to the win's first write: one
// uninterrupted run of level 0 on a store of its own. The kill moments are shares of these.
struct Timings {
    microseconds startUp{0};
    microseconds level{0};
};

Timings measure() {
    const TempFolder folder;
    WriteLedger ledger;
    GameProcess game(gameArguments(folder / "settings.db", 1));
    EXPECT_TRUE(game.started());
    RunReader run(game, ledger);
    const Clock::time_point deadline = Clock::now() + kPatience;
    Timings t;
    EXPECT_TRUE(run.readUntil(RunReader::isSelectionStored, deadline)) << run.tail();
    const Clock::time_point selected = Clock::now();
    t.startUp = std::chrono::duration_cast<microseconds>(selected - game.startTime());
    EXPECT_TRUE(run.readUntil(RunReader::isWinWrite, deadline)) << run.tail();
    t.level = std::chrono::duration_cast<microseconds>(Clock::now() - selected);
    run.drain();
    const int status = game.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.tail();
    EXPECT_EQ(run.storeErrors, std::vector<std::string>{});
    EXPECT_EQ(run.levelsWon, 1) << run.tail();
    return t;
}

enum class Moment { StartUp, Level, Win };

struct KillPlan {
    Moment moment = Moment::StartUp;
    double share = 0.0;    // StartUp: of the start-up; Level: of the level, from the selection
    int winLine = 0;       // Win: the store line of the win's writes (0: its first "writing") after which to wait
    microseconds delay{0}; // Win: the wait

    std::string text(const Timings& t) const {
        switch (moment) {
        case Moment::StartUp:
            return "during start-up, " + describe(microseconds(static_cast<long>(share * t.startUp.count()))) +
                   " after the start";
        case Moment::Level:
            return "during a level, " + describe(microseconds(static_cast<long>(share * t.level.count()))) +
                   " after the selection was stored";
        case Moment::Win:
            return "around a win's writes, " + std::to_string(delay.count()) + " us after store line " +
                   std::to_string(winLine) + " of the win";
        }
        return {};
    }
};

KillPlan drawPlan(std::mt19937& random) {
    KillPlan plan;
    plan.moment = static_cast<Moment>(std::uniform_int_distribution<int>(0, 2)(random));
    plan.share = std::uniform_real_distribution<double>(0.0, plan.moment == Moment::StartUp ? 1.2 : 1.0)(random);
    plan.winLine = std::uniform_int_distribution<int>(0, 5)(random);
    plan.delay = microseconds(std::uniform_int_distribution<int>(0, 300)(random));
    return plan;
}

// Waits for the plan's moment, reading the run's lines, then kills it. False when the run ended before the moment.
bool killAt(const KillPlan& plan, const Timings& t, GameProcess& game, RunReader& run) {
    const Clock::time_point deadline = Clock::now() + kPatience;
    const auto after = [](microseconds whole, double share) {
        return std::chrono::duration_cast<Clock::duration>(whole * share);
    };
    switch (plan.moment) {
    case Moment::StartUp:
        run.readUntil([](std::string_view) { return false; }, game.startTime() + after(t.startUp, plan.share));
        break;
    case Moment::Level:
        if (!run.readUntil(RunReader::isSelectionStored, deadline)) return false;
        run.readUntil([](std::string_view) { return false; }, Clock::now() + after(t.level, plan.share));
        break;
    case Moment::Win: {
        if (!run.readUntil(RunReader::isSelectionStored, deadline)) return false;
        if (!run.readUntil(RunReader::isWinWrite, deadline)) return false;
        int line = 0;
        const auto planned = [&](std::string_view l) { return RunReader::isStoreLine(l) && ++line >= plan.winLine; };
        if (plan.winLine > 0 && !run.readUntil(planned, deadline)) return false;
        std::this_thread::sleep_for(plan.delay);
        break;
    }
    }
    if (game.outputEnded()) return false;
    game.kill();
    return true;
}

// ---- after the kill ----

void removeStore(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(file.string() + suffix);
}

// The store as the killed run left it: it must open for writing, with no complaint and nothing moved aside.
SettingsStore::Values openAfterKill(const fs::path& file) {
    LogCapture log;
    const SqliteSettingsStore store(file);
    EXPECT_TRUE(store.isDurable()) << store.unsavedReason();
    EXPECT_EQ(log.errors(), std::vector<std::string>{});
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
            << "the store was found damaged and moved aside";
    return store.allValues();
}

// The game resumes through the level selection, which opens the levels up to the stored "SavedLevel"; the
// autoplayer takes the newest, and its line names the "Level" the level scene then plays.
void expectResumedAt(int32_t level, const RunReader& run) {
    if (run.selectedLevel) {
        EXPECT_EQ(*run.selectedLevel, level) << "the level selection did not resume at the stored level\n"
                                             << run.tail();
    }
    if (run.firstLevelLine) {
        EXPECT_EQ(*run.firstLevelLine, level) << "the level scene did not play the stored level\n" << run.tail();
    }
}

struct Tally {
    int kills = 0;
    int byMoment[3] = {};
    int endedByThemselves = 0;
    int acknowledged = 0;
    int lost = 0;
    int resumes = 0;
    int writesUnderWay = 0; // kills that came between a write's two lines
    int writesDone = 0;     // of these, the write was found done
    int levelsOpened = 0;
    int playthroughs = 0;

    void print() const {
        std::printf("store kill: %d kills (%d during start-up, %d during a level, %d around a win's writes), %d runs "
                    "ended by themselves; %d writes acknowledged, %d values lost; %d kills came between a write and "
                    "its acknowledgement (%d of those writes found done); %d runs began at the stored level; %d "
                    "levels opened, %d playthroughs\n",
                    kills, byMoment[0], byMoment[1], byMoment[2], endedByThemselves, acknowledged, lost, writesUnderWay,
                    writesDone, resumes, levelsOpened, playthroughs);
    }
};

// One run on the store file, killed as planned; then the store is checked against what the run acknowledged. The
// ledger comes out holding what the store holds now, which the next run starts from.
void killOnce(const KillPlan& plan, const Timings& timings, const fs::path& file, WriteLedger& ledger, Tally& tally) {
    const int32_t openBefore = storedValue(ledger.known(), StoredProgress::SavedLevel);
    GameProcess game(gameArguments(file, LevelTable::kLevelCount));
    ASSERT_TRUE(game.started());
    RunReader run(game, ledger);
    killAt(plan, timings, game, run);
    run.drain();
    const int status = game.wait();
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
        ++tally.kills;
        ++tally.byMoment[static_cast<int>(plan.moment)];
    } else {
        // It won every level it was to play before the moment came: not a kill, but its writes are checked too.
        ++tally.endedByThemselves;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed:\n" << run.tail();
    }
    EXPECT_EQ(run.storeErrors, std::vector<std::string>{}) << run.tail();
    expectResumedAt(LevelTable::nearestLevel(openBefore), run);
    tally.resumes += run.selectedLevel ? 1 : 0;

    const SettingsStore::Values stored = openAfterKill(file);
    const std::vector<std::string> lost = ledger.lost(stored);
    tally.lost += static_cast<int>(lost.size());
    for (const std::string& value : lost)
        ADD_FAILURE() << "lost: " << value << "\n" << run.tail();
    tally.acknowledged += ledger.acknowledged();
    tally.writesUnderWay += ledger.writeUnderWay() ? 1 : 0;
    tally.writesDone += ledger.holdsWriteDone(stored) ? 1 : 0;
    tally.levelsOpened += std::max(0, storedValue(stored, StoredProgress::SavedLevel) - openBefore);
    // A write done but not acknowledged is part of what the next run starts from.
    ledger = WriteLedger(stored);
}

TEST(StoreKill, EveryAcknowledgedValueSurvivesSigkillAndTheGameResumesAtTheStoredLevel) {
    const auto kills = static_cast<int>(envNumber("MALLARD_KILLS", 50));
    const auto seed = static_cast<uint32_t>(envNumber("MALLARD_KILL_SEED", std::random_device{}()));
    std::printf("store kill: seed %u (MALLARD_KILL_SEED=%u reruns these kill moments)\n", seed, seed);
    std::mt19937 random(seed);
    const Timings timings = measure();
    ASSERT_FALSE(HasFailure()) << "the uninterrupted run failed";
    std::printf("store kill: start-up %s, level 0 %s\n", describe(timings.startUp).c_str(),
                describe(timings.level).c_str());

    const TempFolder folder;
    const fs::path file = folder / "settings.db";
    WriteLedger ledger;
    Tally tally;
    for (int round = 0; tally.kills < kills && round < 2 * kills + 10; ++round) {
        const KillPlan plan = drawPlan(random);
        SCOPED_TRACE("run " + std::to_string(round) + " (seed " + std::to_string(seed) + "), killed " +
                     plan.text(timings));
        killOnce(plan, timings, file, ledger, tally);
        if (HasFatalFailure()) return;
        if (storedValue(ledger.known(), StoredProgress::SavedLevel) >= LevelTable::kLevelCount) {
            // Every level is open: a new player starts, so that the kills meet every level's writes.
            ++tally.playthroughs;
            removeStore(file);
            ledger = WriteLedger();
        }
    }
    tally.print();
    EXPECT_EQ(tally.kills, kills) << tally.endedByThemselves << " runs ended before their kill";
    EXPECT_EQ(tally.lost, 0);
    EXPECT_GT(tally.resumes, 0);
}

} // namespace
