/*
 * Ties pointers to on-screen sticks and buttons and turns what they hold into device input. Each
 * update lays out the UI afresh, lists the controls that can be touched, ends or moves the
 * existing captures, and then lets new presses claim free controls. The capture list carries this
 * state between calls: captured answers from it, and publish walks it to write axes and button
 * names. Publish therefore reflects the last update.
 */
#include "platform/render/OnScreenControls.h"

#include "platform/core/Engine.h"
#include "platform/render/OnScreenButton.h"
#include "platform/render/OnScreenJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace mallard {

namespace {

// Borrows its control and is rebuilt on every update; captures keep a Ref instead because they
// last longer.
struct Shown {
    Component* control;
    UiRect rect;
};

// Compares exact types, which is what lets the helpers below treat a control that is not a
// joystick as a button and cast it statically.
bool isControl(const Component& c) {
    return &c.type() == &OnScreenJoystick::staticType() || &c.type() == &OnScreenButton::staticType();
}

// Controls that take touches now, bottom first (the UI's draw order).
std::vector<Shown> shownControls(const std::vector<UiElement>& elements) {
    std::vector<Shown> shown;
    for (const UiElement& e : elements) {
        if (!e.state.canvasesEnabled || !e.state.interactable) continue;
        for (const auto& c : e.object->components())
            if (isControl(*c) && c->isActiveAndEnabled()) shown.push_back({c.get(), e.rect});
    }
    return shown;
}

// An element without a raycast-target graphic or a UI button still takes touches if a shown
// control sits on its object.
bool takesTouches(const UiElement& e, const std::vector<Shown>& shown) {
    if (!e.state.blocksRaycasts) return false;
    if ((e.image && e.image->raycastTarget) || (e.text && e.text->raycastTarget) || e.button) return true;
    return std::any_of(shown.begin(), shown.end(),
                       [&](const Shown& s) { return &s.control->gameObject() == e.object; });
}

// The control a press at `point` reaches: the topmost UI element there that takes touches decides, and the press
// goes to the control on it or above it. So a panel over the stick shields it, and the stick's own knob does not.
const Shown* controlAt(const std::vector<UiElement>& elements, const std::vector<Shown>& shown, glm::vec2 point) {
    // Elements are in draw order, so searching from the back finds the topmost one first.
    auto top = std::find_if(elements.rbegin(), elements.rend(),
                            [&](const UiElement& e) { return e.rect.contains(point) && takesTouches(e, shown); });
    if (top == elements.rend()) return nullptr;
    // Walks up from the element that was hit, so a press on a stick's knob finds the stick on its
    // parent. If no ancestor has a shown control, the press is absorbed and nothing underneath
    // gets it.
    for (const SceneObject* o = top->object; o; o = o->parent())
        for (const Shown& s : shown)
            if (&s.control->gameObject() == o) return &s;
    return nullptr;
}

bool isHeld(const Component& c) {
    if (&c.type() == &OnScreenJoystick::staticType()) return static_cast<const OnScreenJoystick&>(c).isHeld();
    return static_cast<const OnScreenButton&>(c).isHeld();
}

void press(Component& c, const Pointer& p, const UiRect& rect) {
    if (&c.type() == &OnScreenJoystick::staticType())
        static_cast<OnScreenJoystick&>(c).press(p.point, rect);
    else
        static_cast<OnScreenButton&>(c).press();
}

void release(Component& c) {
    if (&c.type() == &OnScreenJoystick::staticType())
        static_cast<OnScreenJoystick&>(c).release();
    else
        static_cast<OnScreenButton&>(c).release();
}

// Keeps the stronger of two values for an axis: 0.3 followed by -0.8 leaves -0.8, and on equal
// strength the earlier value stays. A new axis starts at zero.
void mergeAxis(DeviceState& touch, const std::string& name, float value) {
    float& slot = touch.axes[name];
    if (std::abs(value) > std::abs(slot)) slot = value;
}

} // namespace

void OnScreenControls::update(const Engine& engine, std::span<const Pointer> held, glm::vec2 canvasSize) {
    const std::vector<UiElement> elements = UiLayout::elements(engine, canvasSize);
    const std::vector<Shown> shown = shownControls(elements);
    auto shownAs = [&](const Component* c) -> const Shown* {
        auto it = std::find_if(shown.begin(), shown.end(), [&](const Shown& s) { return s.control == c; });
        return it == shown.end() ? nullptr : &*it;
    };
    auto pointer = [&](int64_t id) -> const Pointer* {
        auto it = std::find_if(held.begin(), held.end(), [&](const Pointer& p) { return p.id == id; });
        return it == held.end() ? nullptr : &*it;
    };
    // Captures end when the pointer lifts or the control is hidden; the others follow their pointer.
    std::erase_if(captures_, [&](const Capture& capture) {
        // Null when the control no longer exists; the capture is then dropped with nothing to
        // release.
        Component* control = capture.control.get();
        const Pointer* p = pointer(capture.pointer);
        const Shown* s = control ? shownAs(control) : nullptr;
        if (p && s) {
            if (&control->type() == &OnScreenJoystick::staticType())
                static_cast<OnScreenJoystick*>(control)->drag(p->point, s->rect);
            return false;
        }
        if (control) release(*control);
        return true;
    });
    // Runs after the ended captures are gone, so a control freed in this update can be claimed by
    // another pointer's press at once.
    for (const Pointer& p : held) {
        if (!p.pressed || captured(p.id)) continue;
        const Shown* target = controlAt(elements, shown, p.point);
        // A control that is already held stays with its first pointer; a second press on it starts
        // no capture.
        if (!target || isHeld(*target->control)) continue;
        press(*target->control, p, target->rect);
        captures_.push_back({p.id, Ref<Component>(target->control)});
    }
}

bool OnScreenControls::captured(int64_t pointer) const {
    return std::any_of(captures_.begin(), captures_.end(), [&](const Capture& c) { return c.pointer == pointer; });
}

void OnScreenControls::publish(DeviceState& touch) const {
    for (const Capture& capture : captures_) {
        const Component* control = capture.control.get();
        // A control can be disabled or destroyed after the last update, while its capture is still
        // listed.
        if (!control || !control->isActiveAndEnabled()) continue;
        if (&control->type() == &OnScreenJoystick::staticType()) {
            const auto& stick = static_cast<const OnScreenJoystick&>(*control);
            // Merging rather than assigning lets two sticks, or a value already in touch, share an
            // axis name.
            mergeAxis(touch, stick.horizontalAxis, stick.value().x);
            mergeAxis(touch, stick.verticalAxis, stick.value().y);
        } else {
            touch.buttons.insert(static_cast<const OnScreenButton&>(*control).buttonName);
        }
    }
}

} // namespace mallard
