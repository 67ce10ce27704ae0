#pragma once

#include "platform/ui/UiValues.h"

#include <glm/vec2.hpp>

namespace mallard {

class AdScreen;
class UiPainter;
struct ScreenBanner;

// Our own plain placeholders for the adverts the local networks have on screen: banners where their position
// says, and a full-screen advert over everything with a close button. Sizes are in canvas pixels.
class AdOverlay {
public:
    static UiRect bannerRect(const ScreenBanner& banner, glm::vec2 canvasSize);
    static UiRect closeButtonRect(glm::vec2 canvasSize);

    static void draw(UiPainter& painter, const AdScreen& ads, glm::vec2 canvasSize);
    // A press while a full-screen advert is up belongs to the advert: on its close button it closes it.
    // Returns true when the press was the advert's.
    static bool press(AdScreen& ads, glm::vec2 point, glm::vec2 canvasSize);
};

} // namespace mallard
