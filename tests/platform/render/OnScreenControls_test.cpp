#include "platform/render/OnScreenButton.h"
#include "platform/render/OnScreenControls.h"
#include "platform/render/OnScreenJoystick.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/World.h"

namespace mallard {
namespace {

// A canvas with a stick centred at (200, 200) reaching 100 canvas pixels, and a Jump button over its right half.
class OnScreenControlsTest : public ::testing::Test {
protected:
    OnScreenControlsTest() {
        canvas_ = &w_.object("Controls");
        canvas_->addComponent<Canvas>();
        stick_ = &placed("Stick", {200, 200}, {200, 200}).addComponent<OnScreenJoystick>();
        SceneObject& knob = w_.object("Knob", &stick_->gameObject());
        knob.addComponent<RectTransform>().size = {40, 40};
        knob.addComponent<Image>(); // takes touches, for the stick under it
        stick_->handle = knob.getComponent<RectTransform>();
        jump_ = &placed("Jump", {1100, 150}, {120, 120}).addComponent<OnScreenButton>();
        w_.step();
    }

    SceneObject& placed(const char* name, glm::vec2 centre, glm::vec2 size) {
        SceneObject& o = w_.object(name, canvas_);
        auto& rect = o.addComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.position = {centre.x, centre.y};
        rect.size = {size.x, size.y};
        return o;
    }

    DeviceState route(std::vector<Pointer> held) {
        controls_.update(w_.engine(), held, kReferenceCanvasSize);
        DeviceState touch;
        controls_.publish(touch);
        return touch;
    }

    test::World w_;
    SceneObject* canvas_ = nullptr;
    OnScreenJoystick* stick_ = nullptr;
    OnScreenButton* jump_ = nullptr;
    OnScreenControls controls_;
};

TEST_F(OnScreenControlsTest, AStickPressGivesItsOffsetUntilThePointerLifts) {
    DeviceState touch = route({{.id = 1, .point = {250, 200}, .pressed = true}});
    EXPECT_FLOAT_EQ(touch.axes["Horizontal"], 0.5f);
    EXPECT_FLOAT_EQ(touch.axes["Vertical"], 0.0f);
    EXPECT_TRUE(controls_.captured(1));
    EXPECT_EQ(stick_->handle->position, (UiVec2{50, 0}));

    touch = route({{.id = 1, .point = {200, -400}, .pressed = false}}); // dragged far below: full reach
    EXPECT_FLOAT_EQ(touch.axes["Vertical"], -1.0f);
    touch = route({{.id = 1, .point = {203, 204}, .pressed = false}}); // inside the dead zone
    EXPECT_EQ(touch.axes["Horizontal"], 0.0f);
    EXPECT_EQ(touch.axes["Vertical"], 0.0f);

    touch = route({});
    EXPECT_TRUE(touch.axes.empty());
    EXPECT_FALSE(stick_->isHeld());
    EXPECT_EQ(stick_->handle->position, (UiVec2{0, 0}));
}

TEST_F(OnScreenControlsTest, OnlyPressesStartingOnAControlTakeIt) {
    // A finger that went down elsewhere and slides on does nothing; one that goes down on the button holds it.
    route({{.id = 1, .point = {640, 360}, .pressed = true}});
    DeviceState touch = route({{.id = 1, .point = {1100, 150}, .pressed = false}});
    EXPECT_TRUE(touch.buttons.empty());
    EXPECT_FALSE(controls_.captured(1));

    touch =
        route({{.id = 1, .point = {1100, 150}, .pressed = false}, {.id = 2, .point = {1100, 150}, .pressed = true}});
    EXPECT_EQ(touch.buttons, (std::set<std::string, std::less<>>{"Jump"}));
    // A second finger on a control that is already held does not take it over.
    route({{.id = 2, .point = {1100, 150}}, {.id = 3, .point = {1090, 150}, .pressed = true}});
    EXPECT_FALSE(controls_.captured(3));
}

TEST_F(OnScreenControlsTest, APanelOverAControlShieldsItAndItsKnobDoesNot) {
    EXPECT_TRUE(route({{.id = 1, .point = {200, 200}, .pressed = true}}).axes.contains("Horizontal")); // on the knob
    route({});
    SceneObject& panel = placed("Pause Panel", {640, 360}, {1280, 720}); // added last: drawn on top
    panel.addComponent<Image>();
    EXPECT_TRUE(route({{.id = 2, .point = {250, 200}, .pressed = true}}).axes.empty());
    EXPECT_FALSE(controls_.captured(2));
    panel.getComponent<Image>()->raycastTarget = false; // a picture that lets touches through
    route({});
    EXPECT_FLOAT_EQ(route({{.id = 3, .point = {250, 200}, .pressed = true}}).axes["Horizontal"], 0.5f);
}

TEST_F(OnScreenControlsTest, HiddenControlsGiveNothingAndDropTheirTouch) {
    const struct {
        const char* how;
        std::function<void(bool)> show;
    } cases[] = {
        {"object", [&](bool on) { stick_->gameObject().setActive(on); }},
        {"component", [&](bool on) { stick_->setEnabled(on); }},
        {"canvas", [&](bool on) { canvas_->getComponent<Canvas>()->setEnabled(on); }},
        {"group",
         [&](bool on) {
             auto* group = canvas_->getComponent<CanvasGroup>();
             (group ? *group : canvas_->addComponent<CanvasGroup>()).interactable = on;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_FLOAT_EQ(route({{.id = 1, .point = {300, 200}, .pressed = true}}).axes["Horizontal"], 1.0f);
        c.show(false);
        EXPECT_TRUE(route({{.id = 1, .point = {300, 200}}}).axes.empty());
        EXPECT_TRUE(route({{.id = 2, .point = {300, 200}, .pressed = true}}).axes.empty()); // nor a new touch
        c.show(true);
        EXPECT_TRUE(route({{.id = 2, .point = {300, 200}}}).axes.empty()); // the old touch does not come back
        route({});
    }
}

} // namespace
} // namespace mallard
