#include "ShellFixture.h"

#include "app/shell/Font.h"
#include "app/shell/SdlSession.h"
#include "app/shell/Window.h"
#include "platform/core/Log.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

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

} // namespace
} // namespace mallard
