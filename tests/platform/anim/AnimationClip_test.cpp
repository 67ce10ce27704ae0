/*
 * Checks animation clips from JSON text to sampled values. Parsing gives a clip or an error that
 * names the faulty key or position, the clip's at maps a running time to seconds inside the clip,
 * and a track interpolates its keys at that time. ClipLibrary finds clips in a folder by file
 * name, reports a failure once and lets code replace a clip. Error messages are compared as whole
 * strings, so rewording one means changing it here too.
 */
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipLibrary.h"
#include "support/TempFolder.h"
#include "support/World.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::World;

namespace {

TEST(AnimationClip, ShippedClipsLoad) {
    World w;
    ClipLibrary library(MALLARD_ASSET_DIR "/anims");
    int files = 0;
    // Walking the folder covers a newly added clip without an edit here. The file name without its
    // extension is the name that find expects.
    for (const auto& entry : std::filesystem::directory_iterator(MALLARD_ASSET_DIR "/anims")) {
        const std::string name = entry.path().stem().string();
        EXPECT_TRUE(library.find(name)) << name;
        ++files;
    }
    // A lower bound, so that an empty folder cannot pass unnoticed while added clips do no harm.
    EXPECT_GE(files, 2);
    EXPECT_TRUE(w.log().errors().empty());
    auto walk = library.find("duck_walk");
    ASSERT_TRUE(walk);
    EXPECT_TRUE(walk->looping);
    EXPECT_FLOAT_EQ(walk->lengthSeconds, 0.8f);
    // This depends on the order of the tracks in the clip's file: Body/Head has to stay the second
    // one.
    EXPECT_EQ(walk->tracks[1].path, "Body/Head");
}

TEST(AnimationClip, TracksInterpolateBetweenKeysAndHoldOutside) {
    ClipTrack track{.path = "Body",
                    .position = {{0.5f, {0, 0, 0}}, {1.5f, {2, 4, 0}}},
                    .rotation = {{0.0f, quatFromEulerDegrees({0, 0, 0})}, {1.0f, quatFromEulerDegrees({0, 90, 0})}},
                    .fill = {}};
    // The keys lie at 0.5 s and 1.5 s. Time 0 is before the first and holds its value, 1.0 is
    // halfway and gives (1, 2, 0), and 9 is past the last and holds that one.
    EXPECT_EQ(track.positionAt(0.0f), glm::vec3(0, 0, 0));
    EXPECT_EQ(track.positionAt(1.0f), glm::vec3(1, 2, 0));
    EXPECT_EQ(track.positionAt(9.0f), glm::vec3(2, 4, 0));
    // Halfway through a turn from 0 to 90 degrees about y is 45. The tolerance allows for rounding
    // on the way through the quaternion and back.
    const glm::vec3 half = eulerDegreesFromQuat(track.rotationAt(0.5f));
    EXPECT_NEAR(half.y, 45.0f, 1e-3f);
}

// The end is compared exactly, because plain interpolation at 8.49999 s of 8.5 would give about
// 0.9999988, and a test for a full bar would miss it.
TEST(AnimationClip, AFillTrackEndsExactlyOnItsLastKey) {
    std::vector<std::string> errors;
    const auto clip = AnimationClip::parse(
        R"({"name": "bar", "length": 8.5, "tracks": [{"path": "Bar/Fill", "fill": [[0, 0], [8.5, 1]]}]})", "bar.json",
        errors);
    ASSERT_TRUE(clip) << errors.front();
    const ClipTrack& track = clip->tracks.front();
    EXPECT_FLOAT_EQ(track.fillAt(4.25f), 0.5f);
    // A bar read for "exactly full" must not stop a rounding short of 1.
    EXPECT_EQ(track.fillAt(clip->at(8.5f - 1e-5f).seconds), 1.0f);
    EXPECT_EQ(track.fillAt(30.0f), 1.0f);
}

TEST(AnimationClip, TimesWrapWhenLoopingAndHoldAtTheEndOtherwise) {
    AnimationClip clip{.name = "c", .lengthSeconds = 2.0f, .looping = true, .tracks = {}};
    // With a length of 2, time 5 wraps to 5 - 2 * 2 = 1, and a negative time counts back from the
    // end: -0.5 + 2 = 1.5. A looping clip does not report an end.
    EXPECT_FLOAT_EQ(clip.at(5.0f).seconds, 1.0f);
    EXPECT_FLOAT_EQ(clip.at(-0.5f).seconds, 1.5f);
    EXPECT_FALSE(clip.at(5.0f).ended);
    clip.looping = false;
    EXPECT_FLOAT_EQ(clip.at(1.0f).seconds, 1.0f);
    EXPECT_FALSE(clip.at(1.0f).ended);
    EXPECT_FLOAT_EQ(clip.at(2.5f).seconds, 2.0f);
    EXPECT_TRUE(clip.at(2.5f).ended);
    // Rounding of summed frame times does not push the end a frame late.
    EXPECT_TRUE(clip.at(1.99999f).ended);
}

TEST(AnimationClip, BadFilesAreReportedByKey) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The large numbers probe two different limits. 1e400 overflows a double and fails while the
    // text is parsed, with a line and column; 1e300 fits a double but not a 32-bit float, whose
    // largest value is about 3.4e38, so it is reported by key.
    const Case cases[] = {
        {"[1,\n 2", "clip.json: line 2, column 3: JSON syntax error while parsing array - unexpected end of input; "
                    "expected ']'"},
        {R"({"name": "c", "length": 1e400})", "clip.json: line 1, column 29: JSON number overflow parsing '1e400'"},
        {R"({"name": "c", "length": 1e300})", "clip.json: \"length\" must be a number of seconds above 0"},
        {R"({"name": "c", "length": 1, "tracks": [{"path": "B", "position": [[0, 1e300, 0, 0]]}]})",
         "clip.json: tracks[0].position[0]: 1e+300 does not fit a 32-bit float"},
        {R"({"length": 1})", "clip.json: \"name\" must be a non-empty string"},
        {R"({"name": "c", "length": 0})", "clip.json: \"length\" must be a number of seconds above 0"},
        {R"({"name": "c", "length": 1, "loop": true})", "clip.json: unknown key \"loop\""},
        {R"({"name": "c", "length": 1, "looping": 1})", "clip.json: \"looping\" must be a boolean"},
        {R"({"name": "c", "length": 1, "tracks": [{"position": [[0, 1, 2, 3]]}]})",
         "clip.json: tracks[0].path must be a non-empty string of child names"},
        {R"({"name": "c", "length": 1, "tracks": [{"path": "Body"}]})",
         "clip.json: tracks[0] keys neither position, rotation nor fill"},
        {R"({"name": "c", "length": 1, "tracks": [{"path": "B", "fill": [[0, 1, 2]]}]})",
         "clip.json: tracks[0].fill[0] must be [time, amount]"},
        {R"({"name": "c", "length": 1, "tracks": [{"path": "B", "position": [[0, 1, 2]]}]})",
         "clip.json: tracks[0].position[0] must be [time, x, y, z]"},
        {R"({"name": "c", "length": 1, "tracks": [{"path": "B", "rotation": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]})",
         "clip.json: tracks[0].rotation[1]: keys must be in increasing time"},
        {R"({"name": "c", "length": 1, "tracks": [{"path": "B", "position": [[2, 0, 0, 0]]}]})",
         "clip.json: tracks[0].position[0]: time 2.000000 is outside the clip"},
        {R"({"name": "c", "length": 1, "tracks": [{"path": "B", "scale": [], "position": [[0, 0, 0, 0]]}]})",
         "clip.json: unknown key \"tracks[0].scale\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(AnimationClip::parse(c.text, "clip.json", errors)) << c.text;
        // The whole list must equal the one message, so a fault that sets off further errors fails
        // as well.
        EXPECT_EQ(errors, (std::vector<std::string>{c.error})) << c.text;
    }
}

struct LibraryDir {
    test::TempFolder folder;
    // Members are initialized in the order they are declared, so folder has to stay above dir,
    // which reads its path.
    std::filesystem::path dir = folder.path();
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before a library reads it.
    void write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
};

TEST(ClipLibrary, ReportsAMissingOrMisnamedClipOnce) {
    World w;
    LibraryDir files;
    files.write("peck.json", R"({"name": "pecking", "length": 1})");
    ClipLibrary library(files.dir);
    EXPECT_FALSE(library.find("peck"));
    EXPECT_FALSE(library.find("peck"));
    EXPECT_FALSE(library.find("swim"));
    EXPECT_FALSE(library.find("swim"));
    // Four failed finds leave two errors, one for each name, so code that looks up a missing clip
    // every frame does not flood the log.
    ASSERT_EQ(w.log().errors().size(), 2u);
    EXPECT_EQ(w.log().errors()[0],
              (files.dir / "peck.json").string() + ": \"name\" is \"pecking\", not the file's name \"peck\"");
    EXPECT_EQ(w.log().errors()[1], (files.dir / "swim.json").string() + ": cannot be read: No such file or directory");
}

TEST(ClipLibrary, NamesThatAreNotPlainFileNamesAreRefused) {
    World w;
    LibraryDir files;
    files.write("inside.json", R"({"name": "inside", "length": 1})");
    // The library's folder is a subfolder, so "../inside" points at the file written above. The
    // exact message checked below shows that the name itself is refused, not that a file was
    // missing. An absolute name matters too: joining one to a folder with std::filesystem drops
    // the folder.
    ClipLibrary library(files.dir / "sub");
    for (const char* name : {"../inside", "/etc/passwd", ".hidden", ""}) {
        w.log().clear();
        EXPECT_FALSE(library.find(name)) << name;
        EXPECT_EQ(w.log().errors(), (std::vector<std::string>{"animation clip \"" + std::string(name) +
                                                              "\": not a plain file name; no clip is loaded"}))
            << name;
    }
}

TEST(ClipLibrary, ClipsAddedInCodeReplaceLoadedOnes) {
    ClipLibrary library(MALLARD_ASSET_DIR "/anims");
    // Finding the shipped clip first means that add has to replace an entry already loaded, not
    // just fill a gap.
    ASSERT_TRUE(library.find("duck_peck"));
    library.add({.name = "duck_peck", .lengthSeconds = 3.0f, .looping = true, .tracks = {}});
    EXPECT_FLOAT_EQ(library.find("duck_peck")->lengthSeconds, 3.0f);
}

} // namespace
