#include "ShellFixture.h"

#include "app/shell/Font.h"
#include "app/shell/SdlSession.h"
#include "app/shell/Window.h"
#include "platform/core/Log.h"

#include <cstdlib>
#include <glm/common.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace mallard {
namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::useOffscreenGl(); // before SDL starts, so it picks the offscreen driver
        session_.emplace();
        ASSERT_TRUE(session_->ok());
        window_ = Window::open({.title = "fonts", .size = {64, 64}, .dialect = GlDialect::Core33, .vsync = false});
        if (!window_) GTEST_SKIP() << "no GL context can be created here: " << ::testing::PrintToString(log_.texts());
        font_ = Font::open(MALLARD_ASSET_DIR "/fonts/DejaVuSans.ttf");
        ASSERT_TRUE(font_);
    }

    LogCapture log_;
    std::optional<SdlSession> session_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Font> font_;
};

TEST_F(FontTest, TextWrapsAtSpacesToFitAndBreaksAtNewlines) {
    const TextBlock one = font_->layout("Collect some Woods", 20, 10000.0f);
    ASSERT_EQ(one.lineWidths.size(), 1u);
    const float width = one.lineWidths[0];
    EXPECT_EQ(one.glyphs.size(), 16u); // spaces take room but have nothing to draw

    const TextBlock wrapped = font_->layout("Collect some Woods", 20, width * 0.75f);
    ASSERT_EQ(wrapped.lineWidths.size(), 2u);
    EXPECT_EQ(wrapped.lineStarts, (std::vector<size_t>{0, 11})); // "Collect some" | "Woods"
    EXPECT_LE(wrapped.lineWidths[0], width * 0.75f);
    EXPECT_GT(wrapped.glyphs[11].min.y, wrapped.glyphs[0].min.y); // the second line is lower

    const TextBlock lines = font_->layout("a\n\nb", 20, 10000.0f);
    EXPECT_EQ(lines.lineWidths.size(), 3u);
    // A word longer than the width stays whole on its own line.
    EXPECT_EQ(font_->layout("Woodswoodswoods", 20, 5.0f).lineWidths.size(), 1u);
}

TEST_F(FontTest, AtlasesOfSizesNoLongerDrawnAreFreed) {
    for (int size = 30; size < 40; ++size)
        font_->layout("Duck", size, 1000.0f); // a window being resized
    font_->trimUnusedSizes();
    EXPECT_EQ(font_->sizeCount(), 11u); // the ten, and the one the font was checked with: all used this frame
    font_->layout("Duck", 39, 1000.0f);
    font_->trimUnusedSizes();
    EXPECT_EQ(font_->sizeCount(), 1u);
}

// The texels of a glyph's rectangle in its atlas, read back from GL.
std::vector<unsigned char> glyphTexels(GLuint texture, const PlacedGlyph& glyph) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<unsigned char> atlas(static_cast<size_t>(width) * height * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
    const glm::ivec2 from(glm::round(glyph.uvMin * glm::vec2(width, height)));
    const glm::ivec2 to(glm::round(glyph.uvMax * glm::vec2(width, height)));
    std::vector<unsigned char> texels;
    for (int y = from.y; y < to.y; ++y)
        texels.insert(texels.end(), atlas.begin() + (static_cast<ptrdiff_t>(y) * width + from.x) * 4,
                      atlas.begin() + (static_cast<ptrdiff_t>(y) * width + to.x) * 4);
    return texels;
}

TEST_F(FontTest, AnAtlasThatGrowsKeepsEveryGlyphAndTheOldTextureUntilTheFrameIsDrawn) {
    const TextBlock before = font_->layout("Q", 96, 1000.0f);
    ASSERT_EQ(before.glyphs.size(), 1u);
    const std::vector<unsigned char> q = glyphTexels(before.texture, before.glyphs[0]);
    ASSERT_FALSE(q.empty());

    std::string many; // more large glyphs than a small atlas holds
    for (char32_t c = U'A'; c <= U'Z'; ++c)
        many += static_cast<char>(c);
    for (char32_t c = U'a'; c <= U'z'; ++c)
        many += static_cast<char>(c);
    for (char32_t c = 0xC0; c <= 0xFF; ++c) // two UTF-8 bytes each
        many += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    const TextBlock grown = font_->layout(many, 96, 100000.0f);
    EXPECT_EQ(grown.glyphs.size(), 116u);
    EXPECT_NE(grown.texture, before.texture);
    EXPECT_TRUE(glIsTexture(before.texture)); // text queued earlier in the frame still draws from it

    const TextBlock after = font_->layout("Q", 96, 1000.0f);
    EXPECT_EQ(after.texture, grown.texture);
    EXPECT_EQ(glyphTexels(after.texture, after.glyphs[0]), q);
    font_->trimUnusedSizes();
    EXPECT_FALSE(glIsTexture(before.texture));
    EXPECT_TRUE(log_.texts().empty()) << ::testing::PrintToString(log_.texts()); // nothing left out
}

} // namespace
} // namespace mallard
