#include "app/layout/LayoutCheck.h"
#include "app/shell/Font.h"
#include "options/UiLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/World.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mallard {
namespace {

// A small screen on a 1280x720 canvas, built for one fault at a time.
class LayoutCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        font_ = Font::open(MALLARD_ASSET_DIR "/fonts/DejaVuSans.ttf");
        ASSERT_TRUE(font_);
        canvas_ = &world_.object("Canvas");
        canvas_->addComponent<Canvas>();
    }
    void TearDown() override {
        font_.reset();
        TTF_Quit();
    }

    // An image at a centre and size (canvas units from the canvas's centre).
    SceneObject& box(const std::string& name, glm::vec2 centre, glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = world_.object(name, parent ? parent : canvas_);
        auto& rect = o.addComponent<RectTransform>();
        rect.position = {centre.x, centre.y};
        rect.size = {size.x, size.y};
        o.addComponent<Image>();
        return o;
    }
    Text& caption(SceneObject& on, const std::string& words, int fontSize) {
        SceneObject& o = world_.object("Label", &on);
        auto& rect = o.addComponent<RectTransform>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.size = {0.0f, 0.0f};
        auto& text = o.addComponent<Text>();
        text.text = words;
        text.fontSize = fontSize;
        return text;
    }

    std::vector<std::string> faults(bool phone = false, std::vector<UiRect> banners = {}) {
        LayoutScreen screen;
        screen.canvasSize = kReferenceCanvasSize;
        screen.pixelsPerUnit = phone ? 1.625f : 1.0f; // a 2532x1170 phone lays out on a 1558x720 canvas
        screen.phone = phone;
        screen.elements = UiLayout::elements(world_.engine(), screen.canvasSize);
        screen.banners = std::move(banners);
        return layoutFaults(screen, *font_);
    }

    test::World world_;
    SceneObject* canvas_ = nullptr;
    std::unique_ptr<Font> font_;
};

TEST_F(LayoutCheckTest, DeclaredLayersLabelsAndCaptionsAreNotFaults) {
    SceneObject& sky = box("Sky", {0, 0}, {1400, 800}); // past the edges: scenery may be
    sky.addComponent<UiLayer>().role = "backdrop";
    SceneObject& button = box("Button", {-300, 0}, {240, 100});
    button.addComponent<Button>();
    caption(button, "Play", 30);
    SceneObject& panel = box("Panel", {-250, 0}, {400, 300}); // over the button, declared
    panel.addComponent<UiLayer>();
    SceneObject& bar = box("Bar", {0, 300}, {300, 30}, &panel);
    box("Fill", {0, 0}, {300, 30}, &bar);
    caption(bar, "Duck", 20); // a caption on its bar's fill
    // Bar sticks out of the panel's top; the rest of the screen is clean.
    EXPECT_EQ(faults(), (std::vector<std::string>{"sticks out of its panel: Canvas/Panel/Bar",
                                                  "sticks out of its panel: Canvas/Panel/Bar/Fill",
                                                  "sticks out of its panel: Canvas/Panel/Bar/Label"}));
    bar.getComponent<RectTransform>()->position = {0, 100};
    EXPECT_TRUE(faults().empty()) << ::testing::PrintToString(faults());
}

TEST_F(LayoutCheckTest, EachKindOfFaultIsFoundAndNamed) {
    struct Case {
        const char* what;
        std::function<void()> build;
        bool phone;
        std::vector<UiRect> banners;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"overlap",
         [&] {
             box("A", {0, 0}, {100, 100});
             box("B", {50, 0}, {100, 100});
         },
         false,
         {},
         "overlap: Canvas/A is under Canvas/B"},
        {"wrapped",
         [&] {
             caption(box("Hint", {0, 0}, {240, 44}), "Fly: tap, or Tab and Enter", 24);
         },
         false,
         {},
         "text: Canvas/Hint/Label wraps out of its box"},
        {"cut",
         [&] {
             caption(box("Word", {0, 0}, {60, 60}), "Woodswoodswoods", 30);
         },
         false,
         {},
         "text: Canvas/Word/Label is cut"},
        {"off screen",
         [&] {
             box("Edge", {620, 0}, {100, 100});
         },
         false,
         {},
         "off screen: Canvas/Edge"},
        {"banner",
         [&] {
             box("Title", {0, 330}, {400, 60});
         },
         false,
         {{{0, 670}, {1280, 720}}},
         "under a banner: Canvas/Title"},
        {"two adverts",
         [] {},
         false,
         {{{0, 670}, {1280, 720}}, {{0, 420}, {300, 670}}},
         "2 adverts on the screen at once"},
        {"small button",
         [&] {
             box("Pause", {0, 0}, {80, 80}).addComponent<Button>();
         },
         true,
         {},
         "small button: Canvas/Pause is 130 pixels across, a finger needs 162"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = canvas_->childCount() - 1; i >= 0; --i)
            world_.engine().destroy(canvas_->child(i));
        world_.step();
        c.build();
        const std::vector<std::string> found = faults(c.phone, c.banners);
        ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(found);
        EXPECT_EQ(found[0].substr(0, c.expected.size()), c.expected);
    }
}

TEST_F(LayoutCheckTest, AButtonAFingerWideOnThePhoneAndSmallButtonsOffThePhonePass) {
    box("Pause", {0, 0}, {100, 100}).addComponent<Button>();
    EXPECT_TRUE(faults(true).empty()) << ::testing::PrintToString(faults(true));
    box("Tiny", {300, 0}, {40, 40}).addComponent<Button>();
    EXPECT_TRUE(faults(false).empty()); // a mouse hits it
    EXPECT_EQ(faults(true).size(), 1u);
}

} // namespace
} // namespace mallard
