/*
 * Feeds material text to MaterialLibrary::parse, then looks at what find returns and at the
 * messages LogCapture has gathered. Good text must fill in colour, opacity and texture without an
 * error; faulty text must make parse return false and log the file name and line. A lookup that
 * fails is logged too, so the order of calls before a log check matters.
 */
#include "platform/core/Log.h"
#include "platform/render/MaterialLibrary.h"

#include <gtest/gtest.h>

namespace mallard {
namespace {

TEST(MaterialLibrary, ReadsColourOpacityAndTexture) {
    MaterialLibrary lib;
    LogCapture log;
    ASSERT_TRUE(lib.parse("newmtl Duck\nKa 0 0 0\nKd 1 0.5 0.25\nmap_Kd ../textures/duck_brown.png\n"
                          "newmtl Water\nKd 0.2 0.4 0.6\nd 0.6\n"
                          "newmtl Glass\nTr 0.75\n",
                          "world.mtl"));
    EXPECT_TRUE(log.errors().empty());
    const Material* duck = lib.find("Duck");
    ASSERT_TRUE(duck);
    EXPECT_EQ(duck->color, glm::vec4(1, 0.5f, 0.25f, 1));
    // The texture is kept as a bare name: the folder and the extension of the map_Kd path are
    // dropped.
    EXPECT_EQ(duck->mainTexture, "duck_brown");
    EXPECT_FALSE(duck->translucent());
    EXPECT_TRUE(lib.find("Water")->translucent());
    EXPECT_FLOAT_EQ(lib.find("Water")->color.a, 0.6f);
    // Tr is the reverse of d: 1 - 0.75 gives an alpha of 0.25.
    EXPECT_FLOAT_EQ(lib.find("Glass")->color.a, 0.25f);
}

TEST(MaterialLibrary, ATextureChangeShowsThroughEveryUser) {
    MaterialLibrary lib;
    lib.add({.name = "Duck", .mainTexture = "duck_brown"});
    // This pointer is taken before the change, so the library must alter the material in place;
    // swapping in a new one would leave existing users with the old texture.
    Material* seenByBody = lib.find("Duck");
    ASSERT_TRUE(lib.setMainTexture(MaterialAsset{"Duck"}, "duck_white"));
    EXPECT_EQ(seenByBody->mainTexture, "duck_white");
    EXPECT_EQ(lib.find(MaterialAsset{"Duck"})->mainTexture, "duck_white");
}

TEST(MaterialLibrary, UnknownNamesAreReportedOnceAndEmptyIsTheDefault) {
    MaterialLibrary lib;
    LogCapture log;
    EXPECT_EQ(lib.find("Missing"), nullptr);
    EXPECT_EQ(lib.find("Missing"), nullptr);
    EXPECT_FALSE(lib.setMainTexture(MaterialAsset{"Missing"}, "x"));
    // Three failed lookups, one of them through setMainTexture, leave a single message.
    EXPECT_EQ(log.errors(), std::vector<std::string>{"material 'Missing' is not defined"});
    EXPECT_EQ(lib.find(""), &lib.defaultMaterial());
}

TEST(MaterialLibrary, MalformedLinesNameFileAndLineAndKeepTheRest) {
    MaterialLibrary lib;
    LogCapture log;
    EXPECT_FALSE(lib.parse("Kd 1 1 1\nnewmtl A\nKd 1 x 1\nd\nnewmtl B\nKd 0 1 0\nnewmtl\n", "bad.mtl"));
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"bad.mtl:1: 'Kd' before any newmtl",
                                                      "bad.mtl:3: malformed 'Kd' in material 'A'",
                                                      "bad.mtl:4: malformed 'd' in material 'A'",
                                                      "bad.mtl:7: newmtl needs one material name"}));
    ASSERT_TRUE(lib.find("B"));
    EXPECT_EQ(lib.find("B")->color, glm::vec4(0, 1, 0, 1));
}

TEST(MaterialLibrary, AFileCutShortOrHoldingGarbageIsAnErrorInOneLine) {
    // A material without statements is reported at its own newmtl line, whether the next newmtl or
    // the end of the text reveals it. Unprintable bytes appear in the message as \x escapes.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"newmtl A\nKd 1 1 1\nnewmtl B\n", "cut.mtl:3: material 'B' has no statements"},
        {"newmtl A\nnewmtl B\nKd 1 1 1\n", "cut.mtl:1: material 'A' has no statements"},
        {"", "cut.mtl:1: defines no material"},
        {"# only a comment\n", "cut.mtl:1: defines no material"},
        {"newmtl A\nKd 1 \x1b[2J\xfe 1\n", "cut.mtl:2: malformed 'Kd' in material 'A'"},
        {"\x7f\x01garbage\n", "cut.mtl:1: '\\x7f\\x01garbage' before any newmtl"},
    };
    for (const auto& c : cases) {
        // A new library and log for each case keep materials and messages of one text out of the
        // next.
        MaterialLibrary lib;
        LogCapture log;
        EXPECT_FALSE(lib.parse(c.text, "cut.mtl")) << c.error;
        EXPECT_EQ(log.errors(), std::vector<std::string>{c.error});
    }
}

TEST(MaterialLibrary, LoadsTheShippedMaterials) {
    MaterialLibrary lib;
    LogCapture log;
    EXPECT_TRUE(lib.loadFolder(MALLARD_ASSET_DIR "/models"));
    EXPECT_TRUE(log.errors().empty());
    ASSERT_TRUE(lib.find("Water"));
    EXPECT_TRUE(lib.find("Water")->translucent());
}

} // namespace
} // namespace mallard
