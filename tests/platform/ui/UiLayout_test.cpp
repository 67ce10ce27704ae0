/*
 * Builds small scenes in a test world and checks the path from layout to clicks. A RectTransform
 * turns anchors, pivot, size and position into a rectangle inside its parent, and UiLayout applies
 * that down the hierarchy. The same hierarchy gives the draw order and the state inherited from
 * groups, and the hit tests expect what is drawn last to be met first. The final test queues
 * clicks in UiService and steps the world, since a queued point is matched to a button only when a
 * frame runs.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiService.h"
#include "support/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;
using mallard::test::World;

namespace {

struct RectCase {
    const char* what;
    UiVec2 anchorMin, anchorMax, pivot, size, position;
    UiRect expected;
};

TEST(RectTransform, PlacesItselfInItsParent) {
    const UiRect canvas{{0, 0}, {1280, 720}};
    // In "bottom bar" the anchors span the parent's width, so size.x is added to that span: 1280 -
    // 40 = 1240 wide, centred by pivot 0.5 to 20..1260. Vertically the anchors meet at 0, so
    // size.y is the plain height: 20..80.
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {{590, 310}, {690, 410}}},
        {"top right, inset", {1, 1}, {1, 1}, {1, 1}, {200, 80}, {-10, -10}, {{1070, 630}, {1270, 710}}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, canvas},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {-40, 60}, {0, 20}, {{20, 20}, {1260, 80}}},
        {"offset pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {5, 5}, {{645, 365}, {655, 385}}},
    };
    World w;
    // One component serves all cases, so the loop must set all five layout fields each time or
    // values would leak from the case before.
    auto& rt = w.add<RectTransform>("R");
    for (const RectCase& c : cases) {
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.size = c.size;
        rt.position = c.position;
        EXPECT_EQ(rt.rectIn(canvas), c.expected) << c.what;
    }
}

struct CanvasWorld : World {
    SceneObject& canvas(const std::string& name, int32_t sortOrder = 0) {
        SceneObject& o = object(name);
        o.addComponent<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // A UI object at [x0, x1] x [y0, y1] of its parent (a root canvas fills the reference canvas).
    SceneObject& box(const std::string& name, SceneObject& parent, glm::vec2 min, glm::vec2 max) {
        SceneObject& o = object(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        // With anchors and pivot all at the parent's minimum corner, position is simply the box's
        // own minimum corner and size its extent.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.position = {min.x, min.y};
        rt.size = {max.x - min.x, max.y - min.y};
        return o;
    }
    Button& button(const std::string& name, SceneObject& parent, glm::vec2 min, glm::vec2 max) {
        SceneObject& o = box(name, parent, min, max);
        o.addComponent<Image>();
        return o.addComponent<Button>();
    }
    Button* at(float x, float y) { return UiLayout::buttonAt(engine(), {x, y}); }
};

TEST(UiLayout, NestedRectanglesFollowTheirParents) {
    CanvasWorld w;
    SceneObject& c = w.canvas("Canvas");
    SceneObject& panel = w.box("Panel", c, {100, 100}, {500, 300});
    // The offsets add up: the panel starts at (100, 100), so (10, 20) becomes (110, 120) and (110,
    // 70) becomes (210, 170).
    SceneObject& inner = w.box("Inner", panel, {10, 20}, {110, 70});
    SceneObject& plain = w.object("Plain", &inner);
    EXPECT_EQ(UiLayout::rectOf(inner), (UiRect{{110, 120}, {210, 170}}));
    // Without a layout of its own an object fills its parent.
    EXPECT_EQ(UiLayout::rectOf(plain), UiLayout::rectOf(inner));
    EXPECT_EQ(UiLayout::rectOf(c), (UiRect{{0, 0}, {1280, 720}}));
}

TEST(UiLayout, AnchorsFollowTheCanvasSize) {
    CanvasWorld w;
    SceneObject& c = w.canvas("Canvas");
    auto& rt = w.object("Corner", &c).addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {1, 1};
    rt.size = {100, 50};
    // The size passed in replaces the 1280 x 720 used by default, so the corner box ends at x =
    // 1600 and starts at 1600 - 100 = 1500.
    EXPECT_EQ(UiLayout::rectOf(rt.gameObject(), {1600, 720}), (UiRect{{1500, 670}, {1600, 720}}));
}

TEST(UiLayout, ElementsComeInDrawOrderWithInheritedState) {
    CanvasWorld w;
    // Created first but sorted higher, so the expected order can only come from sortOrder and not
    // from creation.
    SceneObject& top = w.canvas("Top", 5);
    SceneObject& bottom = w.canvas("Bottom", -1);
    SceneObject& panel = w.box("Panel", bottom, {0, 0}, {10, 10});
    w.box("A", panel, {0, 0}, {1, 1});
    w.box("B", bottom, {0, 0}, {1, 1});
    // An inactive object must not appear in the list at all.
    w.box("Hidden", bottom, {0, 0}, {1, 1}).setActive(false);
    w.box("T", top, {0, 0}, {1, 1});
    auto& group = panel.addComponent<CanvasGroup>();
    group.alpha = 0.5f;
    group.interactable = false;
    bottom.addComponent<CanvasGroup>().alpha = 0.5f;
    std::vector<std::string> names;
    for (const UiElement& e : UiLayout::elements(w.engine()))
        names.push_back(e.object->name);
    // Canvases go by ascending sort order. Within one, a parent comes before its children and
    // siblings keep their creation order, so A follows Panel and precedes B.
    EXPECT_EQ(names, (std::vector<std::string>{"Bottom", "Panel", "A", "B", "Top", "T"}));
    // Index 2 is A, below both groups: alpha multiplies to 0.5 * 0.5 = 0.25, and the panel's
    // interactable = false carries down. Index 3 is B, outside the panel, so it stays
    // interactable.
    const UiElement a = UiLayout::elements(w.engine())[2];
    EXPECT_FLOAT_EQ(a.state.alpha, 0.25f);
    EXPECT_FALSE(a.state.interactable);
    EXPECT_TRUE(UiLayout::elements(w.engine())[3].state.interactable);
}

TEST(UiLayout, DisabledCanvasesAndImagesAreLeftOutOrMarked) {
    CanvasWorld w;
    SceneObject& c = w.canvas("Canvas");
    SceneObject& nested = w.box("Nested", c, {0, 0}, {10, 10});
    // A disabled nested canvas removes its own object and everything below it, which leaves only
    // Canvas and Picture.
    nested.addComponent<Canvas>().setEnabled(false);
    w.box("InNested", nested, {0, 0}, {1, 1});
    SceneObject& pic = w.box("Picture", c, {0, 0}, {1, 1});
    pic.addComponent<Image>().setEnabled(false);
    const auto elements = UiLayout::elements(w.engine());
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[1].object, &pic);
    // An image switched off as a component is not drawn, though its object is active.
    EXPECT_EQ(elements[1].image, nullptr);
    c.getComponent<Canvas>()->setEnabled(false);
    EXPECT_TRUE(UiLayout::elements(w.engine()).empty());
}

TEST(UiLayout, ClickAtAPointReachesTheTopmostButton) {
    CanvasWorld w;
    SceneObject& low = w.canvas("Low", 0);
    SceneObject& high = w.canvas("High", 1);
    Button& under = w.button("Under", low, {0, 0}, {200, 200});
    Button& over = w.button("Over", low, {100, 100}, {300, 300});
    Button& onHigh = w.button("OnHigh", high, {250, 0}, {400, 50});
    // Same rectangle as OnHigh but on the lower canvas and created later, so creation order alone
    // would give the wrong button.
    Button& underHigh = w.button("UnderHigh", low, {250, 0}, {400, 50});
    EXPECT_EQ(w.at(50, 50), &under);
    EXPECT_EQ(w.at(150, 150), &over);   // later sibling on top
    EXPECT_EQ(w.at(300, 300), &over);   // edges count
    EXPECT_EQ(w.at(300, 25), &onHigh);  // higher sort order on top, whatever the creation order
    EXPECT_EQ(w.at(600, 600), nullptr); // nothing there
    // Both buttons at (300, 25) have to go: one through its object, the other through its canvas.
    // A disabled canvas must take no clicks.
    underHigh.gameObject().setActive(false);
    high.getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(w.at(300, 25), nullptr);
}

TEST(UiLayout, WhatLiesOnTopDecidesWhereAClickGoes) {
    struct Case {
        const char* what;
        // Runs after the button and its full-size cover exist, and changes only what the case is
        // about.
        std::function<void(CanvasWorld&, SceneObject& cover, Button& button)> setUp;
        bool reachesButton;
    };
    const Case cases[] = {
        {"a panel image over the button shields it", [](CanvasWorld&, SceneObject&, Button&) {}, false},
        {"a panel image that is not a raycast target lets it through",
         [](CanvasWorld&, SceneObject& cover, Button&) { cover.getComponent<Image>()->raycastTarget = false; }, true},
        {"a panel image switched off lets it through",
         [](CanvasWorld&, SceneObject& cover, Button&) { cover.getComponent<Image>()->setEnabled(false); }, true},
        {"a group that does not block raycasts lets it through",
         [](CanvasWorld&, SceneObject& cover, Button&) { cover.addComponent<CanvasGroup>().blocksRaycasts = false; },
         true},
        {"a transparent group still blocks",
         [](CanvasWorld&, SceneObject& cover, Button&) { cover.addComponent<CanvasGroup>().alpha = 0.0f; }, false},
        {"a label over the button sends the click to the button",
         [](CanvasWorld& w, SceneObject& cover, Button& button) {
             // The cover is hidden so that the label is the only thing above the button at the
             // clicked point.
             cover.setActive(false);
             w.box("Label", button.gameObject(), {0, 0}, {50, 50}).addComponent<Text>().raycastTarget = true;
         },
         true},
        {"a topmost button that is not interactable takes the click and ignores it",
         [](CanvasWorld& w, SceneObject& cover, Button&) {
             cover.setActive(false);
             // Created last, so it lies over the working button. The click must end there with no
             // button returned, and not fall through to the one below.
             w.button("Disabled", *cover.parent(), {0, 0}, {100, 100}).interactable = false;
         },
         false},
    };
    for (const Case& c : cases) {
        CanvasWorld w;
        SceneObject& canvas = w.canvas("Canvas");
        Button& button = w.button("Button", canvas, {0, 0}, {100, 100});
        // Added after the button and therefore drawn over it; without a change from setUp its
        // image takes the click.
        SceneObject& cover = w.box("Cover", canvas, {0, 0}, {1280, 720});
        cover.addComponent<Image>();
        c.setUp(w, cover, button);
        EXPECT_EQ(w.at(10, 10), c.reachesButton ? &button : nullptr) << c.what;
    }
}

class ClickCounter : public Component {
    MALLARD_COMPONENT(ClickCounter)
    int32_t clicks = 0;
    void Count() { ++clicks; }
};
// Registers the method under the string that addListener is given below; the two names must match.
MALLARD_DEFINE_COMPONENT(ClickCounter, {.methods = {method<&ClickCounter::Count>("Count")}});

TEST(UiService, ClickAtAPointIsResolvedWhenTheFrameDispatchesIt) {
    CanvasWorld w;
    auto& ui = w.engine().addService(std::make_unique<UiService>());
    SceneObject& canvas = w.canvas("Canvas");
    Button& button = w.button("Button", canvas, {0, 0}, {100, 100});
    auto& counter = w.add<ClickCounter>("Counter");
    button.addListener(counter, "Count");
    ui.queueClickAt({10, 10});
    // This point lies outside the button, so two queued clicks must add up to one count.
    ui.queueClickAt({500, 500});
    EXPECT_EQ(counter.clicks, 0);
    w.step();
    EXPECT_EQ(counter.clicks, 1);
    // A cover shown after the click was queued but before the frame shields the button.
    ui.queueClickAt({10, 10});
    // Covers (10, 10), so the count stays at 1: the hit test uses the scene as it is at dispatch,
    // not at queueing.
    w.box("Cover", canvas, {0, 0}, {200, 200}).addComponent<Image>();
    w.step();
    EXPECT_EQ(counter.clicks, 1);
}

} // namespace
