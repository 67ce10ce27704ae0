// Replays every bad input of the corpus through its reader: each must be refused with error lines that name the
// file and fit on one line, never a crash, a hang or an exception (the sanitizer build runs this too).
#include "platform/PlatformTypes.h"
#include "platform/anim/AnimationClip.h"
#include "platform/io/FileReader.h"
#include "platform/io/SceneReader.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ObjModel.h"
#include "support/World.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace mallard;

namespace {

const std::filesystem::path kCorpus = MALLARD_CORPUS_DIR;

// Scene files of the corpus name the platform's own component types.
struct PlatformWorld : test::World {
    PlatformWorld() { registerPlatformTypes(engine().types()); }
};

// Reads one input of the folder's kind; true when the reader accepted it.
using Reader = std::function<bool(PlatformWorld&, const std::string& text, const std::string& label)>;

void replayFolder(const std::string& folder, const Reader& read) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus / folder))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << folder;
    for (const std::filesystem::path& file : files) {
        PlatformWorld world;
        const std::string label = file.filename().string();
        const std::optional<std::string> text = readTextFile(file);
        ASSERT_TRUE(text) << label;
        EXPECT_FALSE(read(world, *text, label)) << label;
        const std::vector<std::string> errors = world.log().errors();
        EXPECT_FALSE(errors.empty()) << label;
        for (const std::string& e : errors) {
            EXPECT_TRUE(e.starts_with(label + ":")) << e;
            EXPECT_TRUE(std::ranges::none_of(e, [](char c) { return static_cast<unsigned char>(c) < 0x20; })) << e;
        }
    }
}

TEST(Corpus, BadScenesAreRefused) {
    replayFolder("scenes", [](PlatformWorld& world, const std::string& text, const std::string& label) {
        SceneReader reader(world.engine(), label);
        return reader.read(text, false);
    });
}

TEST(Corpus, BadClipsAreRefused) {
    replayFolder("clips", [](PlatformWorld&, const std::string& text, const std::string& label) {
        std::vector<std::string> errors;
        const bool ok = AnimationClip::parse(text, label, errors).has_value();
        for (const std::string& e : errors)
            Log::error(e);
        return ok;
    });
}

TEST(Corpus, BadModelsAreRefused) {
    replayFolder("models", [](PlatformWorld&, const std::string& text, const std::string& label) {
        return parseObj(text, label).has_value();
    });
}

TEST(Corpus, BadMaterialsAreRefused) {
    replayFolder("materials", [](PlatformWorld&, const std::string& text, const std::string& label) {
        return MaterialLibrary().parse(text, label);
    });
}

// The exact errors of a few inputs, so that a reader refusing them for some other reason fails.
TEST(Corpus, TheErrorSaysWhatIsWrong) {
    const struct {
        const char* file;
        const char* error;
    } cases[] = {
        {"number_overflow.json", "number_overflow.json: line 1, column 45: JSON number overflow parsing '1e400'"},
        {"emission_rate_1e12.json", "emission_rate_1e12.json: object \"Smoke\", component ParticleSystem, field "
                                    "\"emissionRate\": 1000000000000.0 is outside the range 0 to 10000"},
        {"font_size_uint64_max.json", "font_size_uint64_max.json: object \"Label\", component Text, field "
                                      "\"fontSize\": 18446744073709551615 does not fit a 32-bit integer"},
        {"children_5000_deep.json", "children_5000_deep.json: JSON nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        PlatformWorld world;
        SceneReader reader(world.engine(), c.file);
        EXPECT_FALSE(reader.read(*readTextFile(kCorpus / "scenes" / c.file), false));
        EXPECT_EQ(world.log().errors(), std::vector<std::string>{c.error});
    }
}

} // namespace
