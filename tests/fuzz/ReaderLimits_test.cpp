// What no fuzzer input reaches (its inputs stay under a few hundred KB): a huge file, a nesting far past the limit
// and counts far past what memory allows are refused by every reader with one line naming the file.
#include "app/shell/PngImage.h"
#include "platform/PlatformTypes.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/io/FileReader.h"
#include "platform/io/SceneFiles.h"
#include "platform/io/SceneReader.h"
#include "platform/render/ObjModel.h"
#include "support/TempFolder.h"
#include "support/World.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

using namespace mallard;

namespace {

// Scene text names components by type, so the types must be registered before a SceneReader can
// get as far as checking a field such as maxParticles.
struct PlatformWorld : test::World {
    PlatformWorld() { registerPlatformTypes(engine().types()); }
};

// Reads a file by path the way the game does; each reader's own cap applies.
const struct {
    const char* reader;
    std::function<bool(const std::filesystem::path&)> read;
    const char* limit;
} kFileReaders[] = {
    {"text (scenes, templates, clips, models, materials)", [](const auto& p) { return readTextFile(p).has_value(); },
     "larger than 64 MiB"},
    {"sound", [](const auto& p) { return AudioClip::loadWav(p, "huge").has_value(); }, "larger than 32 MiB"},
    {"picture", [](const auto& p) { return loadPng(p).has_value(); }, "larger than 64 MiB"},
};

// The size is 200 x 1,048,576 = 209,715,200 bytes, above both the 64 MiB and the 32 MiB caps, so
// one file serves all the readers.
TEST(ReaderLimits, A200MegabyteFileIsRefusedWithOneLine) {
    test::TempFolder folder;
    const std::filesystem::path file = folder.path() / "huge.bin";
    // resize_file works only on a file that exists, so an empty one is created and closed first.
    std::ofstream(file).close();
    std::filesystem::resize_file(file, size_t{200} << 20); // sparse: no disk is written
    for (const auto& r : kFileReaders) {
        // A fresh capture for each reader, so the comparison below proves exactly one line from
        // that reader alone.
        LogCapture log;
        EXPECT_FALSE(r.read(file)) << r.reader;
        EXPECT_EQ(log.errors(), std::vector<std::string>{file.string() + ": cannot be read: " + r.limit}) << r.reader;
    }
}

// Writes all the openings and then all the closings: nested("[", "]", 3) gives "[[[]]]". The
// result is balanced, so depth is the only thing a parser can object to.
std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(ReaderLimits, NestingAHundredThousandDeepIsRefusedWithOneLine) {
    const std::string deep = nested("[", "]", 100000);
    // Each step opens an object and an array, so the nesting is about twice the 100,000 given, and
    // it follows the shape of real child objects.
    const std::string deepChildren = "{\"objects\": [" + nested("{\"children\": [", "]}", 100000) + "]}";
    const std::string error = "deep.json: JSON nested deeper than 256 levels";
    PlatformWorld world;
    for (const bool isTemplate : {false, true}) {
        // A new reader for each pass starts with no errors, so scenes and templates are each held
        // to a single line.
        SceneReader reader(world.engine(), "deep.json");
        EXPECT_FALSE(reader.read(deepChildren, isTemplate));
        EXPECT_EQ(reader.errors(), std::vector<std::string>{error});
    }
    std::vector<std::string> clipErrors;
    EXPECT_FALSE(AnimationClip::parse(deep, "deep.json", clipErrors));
    EXPECT_EQ(clipErrors, std::vector<std::string>{error});
    // Drops whatever the readers above logged, leaving only the line from SceneFiles to compare.
    world.log().clear();
    const SceneFiles files("deep", "{\"scenes\": " + deep + "}");
    // A refused build list is no exception to the caller: the object is still made, with no scenes
    // in it.
    EXPECT_TRUE(files.sceneNames().empty());
    EXPECT_EQ(
        world.log().errors(),
        std::vector<std::string>{"deep/scenes/build.json: JSON nested deeper than 256 levels; no scene can be loaded"});
}

// Counts a file declares that would ask for gigabytes: refused before anything that large is made.
TEST(ReaderLimits, HugeCountsAreRefusedWithOneLine) {
    // Puts the lowest byte first, the order WAV files use: u32(16) gives the bytes 16, 0, 0, 0.
    const auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    const std::string fmt = "fmt " + u32(16) + std::string("\x01\x00\x01\x00", 4) + u32(8000) + u32(16000) +
                            std::string("\x02\x00\x10\x00", 4);
    // Both sizes claim 4,000,000,000 bytes, which fits an unsigned 32-bit field but not a signed
    // one, while just two bytes of sound follow. The reader must compare the claim with what is
    // there before it reserves memory.
    const std::string wav = "RIFF" + u32(4000000000u) + "WAVE" + fmt + "data" + u32(4000000000u) + "ab";
    // The length 33 is given because the text holds zero bytes, at which a plain literal would be
    // cut off. The data ends after the header, so the picture has to be refused on its declared
    // size alone.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xff\xff\0\0\xff\xff\x08\x06\0\0\0\0\0\0\0", 33);
    PlatformWorld world;
    SceneReader particles(world.engine(), "huge.json");
    EXPECT_FALSE(particles.read(R"({"objects": [{"name": "Smoke", "components": [{"type": "ParticleSystem",
                                    "maxParticles": 2147483647}]}]})",
                                false));
    EXPECT_FALSE(parseObj("v 0 0 0\nf 1 2 4294967296\n", "huge.obj"));
    EXPECT_FALSE(AudioClip::decodeWav(wav, "huge", "huge.wav"));
    EXPECT_FALSE(decodePng(png, "huge.png"));
    // One log collects the refusals in the order of the calls above, so moving a call means moving
    // its line here.
    EXPECT_EQ(
        world.log().errors(),
        (std::vector<std::string>{
            "huge.json: object \"Smoke\", component ParticleSystem, field \"maxParticles\": 2147483647 is outside "
            "the range 0 to 100000",
            "huge.obj:2: face corner '2' has an index out of range",
            "sound clip \"huge\": huge.wav: chunk runs past the end of the file",
            "huge.png: cannot be loaded: 65535 x 65535 pixels is larger than 4096 x 4096",
        }));
}

} // namespace
