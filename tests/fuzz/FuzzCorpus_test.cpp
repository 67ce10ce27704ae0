// Every file the fuzzers keep, run through the same entry points: a crash, a hang or an unclear error found once
// stays found in every build. A corpus file that breaks a target aborts this test with the target's message.
#include "GameTypes.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/SceneSeeds.h"
#include "platform/PlatformTypes.h"
#include "platform/core/Log.h"
#include "platform/io/FileReader.h"
#include "platform/io/SceneReader.h"
#include "support/World.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

using namespace mallard;

namespace {

namespace fs = std::filesystem;

const fs::path kFuzz = MALLARD_FUZZ_DIR;
const fs::path kBadInputs = MALLARD_CORPUS_DIR;

// The folders of tests/corpus that hold inputs of a target's kind.
const std::multimap<std::string_view, std::string_view> kBadInputFolders = {
    {"scene", "scenes"}, {"clip", "clips"}, {"obj", "models"}, {"mtl", "materials"}};

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzCorpus : public testing::TestWithParam<fuzz::FuzzTarget> {};

TEST_P(FuzzCorpus, EveryFileRunsClean) {
    const fuzz::FuzzTarget& target = GetParam();
    std::vector<fs::path> files = filesIn(kFuzz / "corpus" / target.name);
    ASSERT_FALSE(files.empty()) << "no seeds for " << target.name;
    const auto [first, last] = kBadInputFolders.equal_range(target.name);
    for (auto it = first; it != last; ++it)
        std::ranges::copy(filesIn(kBadInputs / it->second), std::back_inserter(files));
    LogCapture quiet;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::optional<std::string> bytes = readTextFile(file);
        ASSERT_TRUE(bytes);
        target.run(*bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, testing::ValuesIn(fuzz::fuzzTargets().begin(), fuzz::fuzzTargets().end()),
                         [](const auto& target) { return std::string(target.param.name); });

struct EveryType : test::World {
    EveryType() {
        registerPlatformTypes(engine().types());
        registerGameTypes(engine().types());
    }
};

// The committed seeds are what fuzz_seeds writes now: a new component type or field gets its seed and dictionary
// words (run scripts/fuzz seeds), and every seed is a valid scene, so fuzzing starts past validation.
TEST(SceneSeeds, AreCurrentAndValid) {
    EveryType world;
    for (const auto& [name, text] : fuzz::sceneSeeds(world.engine().types())) {
        SCOPED_TRACE(name);
        const std::optional<std::string> committed = readTextFile(kFuzz / "corpus" / "scene" / name);
        ASSERT_TRUE(committed) << "run scripts/fuzz seeds";
        EXPECT_EQ(*committed, text) << "run scripts/fuzz seeds";
        SceneReader reader(world.engine(), name);
        EXPECT_TRUE(reader.read(text, false));
    }
    EXPECT_EQ(readTextFile(kFuzz / "scene.dict"), fuzz::sceneDictionary(world.engine().types()))
        << "run scripts/fuzz seeds";
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{});
}

} // namespace
