/*
 * Checks the values that UI components hold and what they derive from them: fill rectangles,
 * combined group state, slider position and text alignment. Setters are expected to clamp at once.
 * Values written straight into the fields are checked only when the component is created, so those
 * tests go through the authored helper, which prepares the component on an inactive object and
 * then activates it. The messages logged on that activation are compared with the expected text.
 */
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiState.h"
#include "support/World.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::World;

namespace {

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    World w;
    auto& image = w.add<Image>("Bar");
    for (auto [set, read] : {std::pair{0.25f, 0.25f}, {-0.2f, 0.0f}, {1.5f, 1.0f}, {1.0f, 1.0f}}) {
        image.setFillAmount(set);
        EXPECT_FLOAT_EQ(image.fillAmount(), read) << set;
    }
}

TEST(Image, FilledRectShowsTheFilledPart) {
    World w;
    auto& image = w.add<Image>("Bar");
    const UiRect bar{{100, 10}, {300, 30}};
    // Set once for every case below. The bar is 200 wide and 20 high, so a quarter is 50 units
    // across or 5 units up.
    image.setFillAmount(0.25f);
    EXPECT_EQ(image.filledRect(bar), bar); // not a filled image
    struct Case {
        const char* method;
        const char* origin;
        UiRect expected;
    };
    // An empty origin on a horizontal fill counts as left. From the right, the filled part is 300
    // - 50 = 250 to 300; from the top, it is 30 - 5 = 25 to 30.
    const Case cases[] = {
        {"horizontal", "", {{100, 10}, {150, 30}}},      {"horizontal", "left", {{100, 10}, {150, 30}}},
        {"horizontal", "right", {{250, 10}, {300, 30}}}, {"vertical", "bottom", {{100, 10}, {300, 15}}},
        {"vertical", "top", {{100, 25}, {300, 30}}},
    };
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        EXPECT_EQ(image.filledRect(bar), c.expected) << c.method << " " << c.origin;
    }
}

TEST(Image, EnabledFlagIsTheComponentsOwn) {
    World w;
    SceneObject& box = w.object("FailedBox");
    auto& image = box.addComponent<Image>();
    // Switching the component off must leave the object's own active flag alone, and the reverse
    // holds further down.
    image.setEnabled(false);
    EXPECT_TRUE(box.activeSelf());
    EXPECT_FALSE(image.enabled());
    box.setActive(false);
    image.setEnabled(true);
    // Enabled as a component while its object is hidden: not drawn, but the flag reads true.
    EXPECT_TRUE(image.enabled());
    EXPECT_FALSE(image.isActiveAndEnabled());
}

TEST(CanvasGroup, GroupsAboveCombine) {
    World w;
    SceneObject& root = w.object("Canvas");
    root.addComponent<Canvas>();
    SceneObject& fade = w.object("Fade", &root);
    SceneObject& inner = w.object("Inner", &fade);
    auto& outer = root.addComponent<CanvasGroup>();
    auto& cover = fade.addComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    cover.alpha = 0.4f;
    // Inner has no group of its own; the alphas of the two above it multiply, 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(UiState::of(inner).alpha, 0.2f);
    EXPECT_TRUE(UiState::of(inner).interactable);
    // One group that is not interactable is enough to switch off everything below it, even though
    // the nearer group still allows it.
    outer.interactable = false;
    EXPECT_FALSE(UiState::of(inner).interactable);
    // A group switched off as a component has no say.
    outer.setEnabled(false);
    EXPECT_TRUE(UiState::of(inner).interactable);
    // The disabled group's alpha drops out as well, leaving the 0.4 of the nearer one.
    EXPECT_FLOAT_EQ(UiState::of(inner).alpha, 0.4f);
    root.getComponent<Canvas>()->setEnabled(false);
    EXPECT_FALSE(UiState::of(inner).canvasesEnabled);
}

TEST(Slider, ValueStaysInItsRangeAndMovesTheFill) {
    World w;
    SceneObject& bar = w.object("HealthBar");
    auto& slider = bar.addComponent<Slider>();
    auto& fill = w.object("Fill", &bar).addComponent<RectTransform>();
    // The slider drives this rectangle through its right anchor, so the fill's width follows the
    // value as a share of the range.
    slider.fillRect = fill;
    slider.setRange(0.0f, 100.0f);
    for (auto [set, read] : {std::pair{70.0f, 70.0f}, {-20.0f, 0.0f}, {130.0f, 100.0f}}) {
        slider.setValue(set);
        EXPECT_FLOAT_EQ(slider.value(), read) << set;
        // The anchor follows the clamped value: 130 is read back as 100 and gives 1.0, not 1.3.
        EXPECT_FLOAT_EQ(fill.anchorMax.x, read / 100.0f) << set;
    }
    slider.setValue(80.0f);
    // Narrowing the range must pull the current value in with it, from 80 down to 50.
    slider.setRange(0.0f, 50.0f);
    EXPECT_FLOAT_EQ(slider.value(), 50.0f);
    // An empty range has no share to compute, as max - min is zero; the result is defined as 0.
    slider.setRange(10.0f, 10.0f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f);
}

// Authored values are checked when the component is created: add to an inactive object, set, activate.
template <class T> T& authored(World& w, const std::function<void(T&)>& set) {
    // The name appears in the messages expected below, so changing it here breaks those
    // comparisons.
    SceneObject& o = w.object("Canvas");
    // Must come before addComponent; on an active object the check would run on the defaults,
    // before set has written anything.
    o.setActive(false);
    T& c = o.addComponent<T>();
    set(c);
    o.setActive(true);
    return c;
}

TEST(UiWidgets, AuthoredValuesThatDoNotFitAreReported) {
    struct Case {
        const char* what;
        std::function<void(World&)> make;
        const char* logged;
    };
    const Case cases[] = {
        {"fill method", [](World& w) { authored<Image>(w, [](Image& i) { i.fillMethod = "radial"; }); },
         "Image on \"Canvas\": fillMethod \"radial\" is not \"none\", \"horizontal\" or \"vertical\"; the image is "
         "drawn unfilled"},
        {"fill origin",
         [](World& w) {
             authored<Image>(w, [](Image& i) {
                 i.fillMethod = "vertical";
                 i.fillOrigin = "left";
             });
         },
         "Image on \"Canvas\": fillOrigin \"left\" does not fit the vertical fill; it fills from the bottom"},
        {"alignment", [](World& w) { authored<Text>(w, [](Text& t) { t.alignment = "centre"; }); },
         "Text on \"Canvas\": alignment \"centre\" is not a known alignment (\"upperLeft\" ... \"lowerRight\"); the "
         "text aligns upper left"},
        {"font size", [](World& w) { authored<Text>(w, [](Text& t) { t.fontSize = 0; }); },
         "Text on \"Canvas\": fontSize 0 must be positive"},
    };
    for (const Case& c : cases) {
        // A new world for each case starts with an empty log.
        World w;
        c.make(w);
        // Comparing the whole list also proves that nothing else was logged, so one bad value
        // gives exactly one message.
        EXPECT_EQ(w.log().errors(), (std::vector<std::string>{c.logged})) << c.what;
    }
}

TEST(UiWidgets, AuthoredRangesAreRepaired) {
    World w;
    // Writing the fields directly bypasses the clamping setters. The maximum 2 lies below the
    // minimum 5 and is raised to 5, then the value 9 is brought down to 5; all of this gives a
    // single error.
    Slider& slider = authored<Slider>(w, [](Slider& s) {
        // Fields as a scene file sets them, through the type registry.
        void* self = s.type().self(s);
        *static_cast<float*>(s.type().findField("minValue")->address(self)) = 5.0f;
        *static_cast<float*>(s.type().findField("maxValue")->address(self)) = 2.0f;
        *static_cast<float*>(s.type().findField("value")->address(self)) = 9.0f;
    });
    EXPECT_EQ(w.log().errors().size(), 1u);
    EXPECT_FLOAT_EQ(slider.maxValue(), 5.0f);
    EXPECT_FLOAT_EQ(slider.value(), 5.0f);
    // Uses the same world, so the slider's error is still in the log and the message is searched
    // for instead of comparing the list.
    Image& image = authored<Image>(
        w, [](Image& i) { *static_cast<float*>(i.type().findField("fillAmount")->address(i.type().self(i))) = 1.5f; });
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    EXPECT_TRUE(w.log().contains("Image on \"Canvas\": fillAmount 1.500000 is outside 0..1 and was clamped"));
}

TEST(Text, AlignmentNamesMapToBothAxes) {
    World w;
    auto& text = w.add<Text>("Label");
    EXPECT_EQ(text.align(), (TextAlignment{TextHorizontal::Left, TextVertical::Upper}));
    // The name gives the vertical part first, while TextAlignment lists the horizontal one first.
    text.alignment = "lowerRight";
    EXPECT_EQ(text.align(), (TextAlignment{TextHorizontal::Right, TextVertical::Lower}));
    text.alignment = "middleCenter";
    EXPECT_EQ(text.align(), (TextAlignment{TextHorizontal::Center, TextVertical::Middle}));
}

} // namespace
