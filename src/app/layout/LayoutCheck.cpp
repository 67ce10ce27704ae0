#include "app/layout/LayoutCheck.h"

#include "app/shell/AdOverlay.h"
#include "app/shell/CanvasSize.h"
#include "app/shell/Font.h"
#include "options/UiLayer.h"
#include "platform/adsdk/AdScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/OnScreenButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>

namespace mallard {
namespace {

// A 6.1-inch phone of 2532x1170 pixels.
constexpr float kPhoneDiagonalInches = 6.1f;
constexpr glm::vec2 kPhonePixels{2532.0f, 1170.0f};
constexpr float kFingerMillimetres = 9.0f;
constexpr float kSlack = 1.0f; // canvas units: rounding is not a fault
constexpr float kUnseenAlpha = 0.01f;

std::string number(float value) {
    char out[32];
    std::snprintf(out, sizeof out, "%.0f", static_cast<double>(value));
    return out;
}

bool visible(const UiElement& e) {
    if (e.rect.size().x <= 0.0f || e.rect.size().y <= 0.0f || e.state.alpha <= kUnseenAlpha) return false;
    if (e.image && e.image->color.a > kUnseenAlpha) return true;
    return e.text && !e.text->text.empty() && e.text->color.a > kUnseenAlpha;
}

// The nearest UiLayer of this role on the object or above it.
const SceneObject* layerOf(const SceneObject& object, UiLayer::Role role) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const auto* layer = o->getComponent<UiLayer>(); layer && layer->kind() == role) return o;
    return nullptr;
}

bool isInside(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

bool overlaps(const UiRect& a, const UiRect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

bool contains(const UiRect& outer, const UiRect& inner) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// A caption on a bar: a text wholly on an image beside it, under the same parent inside a canvas.
bool isCaptionOn(const UiElement& text, const UiElement& image) {
    const SceneObject* parent = text.object->parent();
    return text.text && !text.image && image.image && parent && parent == image.object->parent() &&
           !parent->getComponent<Canvas>() && contains(image.rect, text.rect);
}

bool overlapDeclared(const UiElement& a, const UiElement& b) {
    if (isInside(*a.object, *b.object) || isInside(*b.object, *a.object)) return true;
    if (isCaptionOn(a, b) || isCaptionOn(b, a)) return true;
    if (layerOf(*a.object, UiLayer::Role::Backdrop) || layerOf(*b.object, UiLayer::Role::Backdrop)) return true;
    // A panel covers what it is over and carries what is put on it; inside one panel, overlaps count.
    return layerOf(*a.object, UiLayer::Role::Over) != layerOf(*b.object, UiLayer::Role::Over);
}

// Banners that overlap take one place on the screen; two places are two adverts a player sees at once.
int bannerPlaces(const std::vector<UiRect>& banners) {
    int places = 0;
    for (size_t i = 0; i < banners.size(); ++i)
        if (std::none_of(banners.begin(), banners.begin() + static_cast<std::ptrdiff_t>(i),
                         [&](const UiRect& earlier) { return overlaps(earlier, banners[i]); }))
            ++places;
    return places;
}

bool isTouchTarget(const UiElement& e) {
    return (e.button && e.button->isClickable()) || e.object->getComponent<OnScreenButton>();
}

std::string textFault(const UiElement& e, float scale, Font& font) {
    const Text& text = *e.text;
    const int pixels = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
    const glm::vec2 box = e.rect.size();
    const TextBlock block = font.measure(text.text, pixels, box.x * scale);
    const float widest = *std::ranges::max_element(block.lineWidths) / scale;
    const float height = block.lineHeight * static_cast<float>(block.lineWidths.size()) / scale;
    if (widest > box.x + kSlack)
        return "is cut: \"" + text.text + "\" needs " + number(widest) + " wide, its box is " + number(box.x);
    if (height > box.y + kSlack)
        return "wraps out of its box: \"" + text.text + "\" takes " + std::to_string(block.lineWidths.size()) +
               " lines, " + number(height) + " high, its box is " + number(box.y);
    return {};
}

} // namespace

const std::vector<ScreenShape>& checkedShapes() {
    static const std::vector<ScreenShape> shapes{{"16:9", {1280, 720}, false},
                                                 {"19.5:9", {2532, 1170}, true},
                                                 {"4:3", {1024, 768}, false},
                                                 {"21:9", {2560, 1080}, false}};
    return shapes;
}

float fingerPixels() {
    return kFingerMillimetres / 25.4f * glm::length(kPhonePixels) / kPhoneDiagonalInches;
}

std::string objectPath(const SceneObject& object) {
    return object.parent() ? objectPath(*object.parent()) + "/" + object.name : object.name;
}

LayoutScreen layoutScreen(const Engine& engine, const ScreenShape& shape) {
    LayoutScreen screen;
    screen.canvasSize = canvasSizeFor(glm::vec2(shape.pixels));
    screen.pixelsPerUnit = static_cast<float>(shape.pixels.x) / screen.canvasSize.x;
    screen.phone = shape.phone;
    screen.elements = UiLayout::elements(engine, screen.canvasSize);
    for (const ScreenBanner& banner : engine.service<AdScreen>().banners())
        screen.banners.push_back(AdOverlay::bannerRect(banner, screen.canvasSize));
    return screen;
}

std::vector<std::string> layoutFaults(const LayoutScreen& screen, Font& font) {
    std::vector<std::string> faults;
    std::vector<const UiElement*> shown;
    for (const UiElement& e : screen.elements)
        if (visible(e)) shown.push_back(&e);
    if (const int places = bannerPlaces(screen.banners); places > 1)
        faults.push_back(std::to_string(places) + " adverts on the screen at once");
    const UiRect canvas{{0.0f, 0.0f}, screen.canvasSize};
    // What lies under a sheet over the whole screen (a panel's dimming) is out of play: an advert may cover it.
    size_t inPlay = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        if (layerOf(*shown[i]->object, UiLayer::Role::Over) && contains(shown[i]->rect, canvas)) inPlay = i;
    for (size_t i = 0; i < shown.size(); ++i) {
        const UiElement& e = *shown[i];
        const std::string path = objectPath(*e.object);
        const bool backdrop = layerOf(*e.object, UiLayer::Role::Backdrop) != nullptr;
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (overlaps(e.rect, shown[j]->rect) && !overlapDeclared(e, *shown[j]))
                faults.push_back("overlap: " + path + " is under " + objectPath(*shown[j]->object));
        if (e.text && !e.text->text.empty())
            if (std::string fault = textFault(e, screen.pixelsPerUnit, font); !fault.empty())
                faults.push_back("text: " + path + " " + fault);
        // Scenery and sheets over the whole screen may run under the edges and the adverts.
        if (backdrop || contains(e.rect, canvas)) continue;
        if (!contains(canvas, e.rect)) faults.push_back("off screen: " + path);
        if (const SceneObject* panel = layerOf(*e.object, UiLayer::Role::Over); panel && panel != e.object)
            if (const UiRect outer = UiLayout::rectOf(*panel, screen.canvasSize); !contains(outer, e.rect))
                faults.push_back("sticks out of its panel: " + path);
        for (const UiRect& banner : screen.banners)
            if (i >= inPlay && overlaps(e.rect, banner)) faults.push_back("under a banner: " + path);
        const float smallest = std::min(e.rect.size().x, e.rect.size().y) * screen.pixelsPerUnit;
        if (screen.phone && isTouchTarget(e) && smallest < fingerPixels())
            faults.push_back("small button: " + path + " is " + number(smallest) + " pixels across, a finger needs " +
                             number(fingerPixels()));
    }
    return faults;
}

} // namespace mallard
