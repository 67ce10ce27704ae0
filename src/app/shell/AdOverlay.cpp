/*
 * Paints adverts as labelled boxes over the canvas and takes the presses meant for a full-screen
 * one. Drawing and pressing get the close button's place from the same function, so the painted
 * spot is the one that reacts as long as both receive the same canvas size. No state is kept here:
 * what shows is read from the AdScreen on each call.
 */
#include "app/shell/AdOverlay.h"

#include "app/shell/UiPainter.h"
#include "platform/adsdk/AdScreen.h"

namespace mallard {

namespace {

constexpr float kCloseSize = 64.0f;
constexpr float kMargin = 16.0f;
const glm::vec4 kBannerColor{0.16f, 0.16f, 0.18f, 1.0f};
const glm::vec4 kLabelColor{0.92f, 0.92f, 0.92f, 1.0f};

} // namespace

UiRect AdOverlay::bannerRect(const ScreenBanner& banner, glm::vec2 canvas) {
    const glm::vec2 size(banner.size.fullWidth ? canvas.x : static_cast<float>(banner.size.width),
                         static_cast<float>(banner.size.height));
    // The origin is the bottom left and y grows upward. A 320 by 50 banner on an 800 by 600 canvas
    // gets centre 240, right 480, top 550 and middle 275.
    const float left = 0.0f, centre = (canvas.x - size.x) * 0.5f, right = canvas.x - size.x;
    const float top = canvas.y - size.y, middle = (canvas.y - size.y) * 0.5f, bottom = 0.0f;
    glm::vec2 min(centre, top);
    switch (banner.position) {
    case AdPosition::Top:
        min = {centre, top};
        break;
    case AdPosition::Bottom:
        min = {centre, bottom};
        break;
    case AdPosition::TopLeft:
        min = {left, top};
        break;
    case AdPosition::TopRight:
        min = {right, top};
        break;
    case AdPosition::BottomLeft:
        min = {left, bottom};
        break;
    case AdPosition::BottomRight:
        min = {right, bottom};
        break;
    case AdPosition::Center:
        min = {centre, middle};
        break;
    }
    return {min, min + size};
}

UiRect AdOverlay::closeButtonRect(glm::vec2 canvas) {
    // On a 1280 by 720 canvas the button spans (1200, 640) to (1264, 704).
    const glm::vec2 max(canvas.x - kMargin, canvas.y - kMargin);
    return {max - glm::vec2(kCloseSize), max};
}

void AdOverlay::draw(UiPainter& painter, const AdScreen& ads, glm::vec2 canvas) {
    for (const ScreenBanner& banner : ads.banners()) {
        const UiRect rect = bannerRect(banner, canvas);
        painter.fill(rect, kBannerColor);
        painter.text("Advertisement (" + banner.network + ")", rect, 18, {TextHorizontal::Center, TextVertical::Middle},
                     kLabelColor);
    }
    // Drawn after the banners so that it covers them, with its close button last to stay on top.
    const auto full = ads.fullScreen();
    if (!full) return;
    painter.fill({{0, 0}, canvas}, {0.08f, 0.08f, 0.10f, 1.0f});
    painter.text(std::string(adKindName(full->kind)) + " advertisement\n" + full->network + " " + full->unitId,
                 {{0, 0}, canvas}, 36, {TextHorizontal::Center, TextVertical::Middle}, kLabelColor);
    const UiRect close = closeButtonRect(canvas);
    painter.fill(close, {0.85f, 0.85f, 0.85f, 1.0f});
    painter.text("X", close, 40, {TextHorizontal::Center, TextVertical::Middle}, {0.1f, 0.1f, 0.1f, 1.0f});
}

bool AdOverlay::press(AdScreen& ads, glm::vec2 point, glm::vec2 canvas) {
    // The result tells whether the press was consumed. A full-screen advert swallows presses that
    // miss its close button too, while banners take none.
    if (!ads.fullScreen()) return false;
    if (closeButtonRect(canvas).contains(point)) ads.closeFullScreen();
    return true;
}

} // namespace mallard
