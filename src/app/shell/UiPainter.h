#pragma once

#include "app/shell/Font.h"
#include "app/shell/QuadBatch.h"
#include "app/shell/TextureCache.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace mallard {

class Button;

// Draws the UI on the canvas: images (sprite or colour, fill, tint, group alpha), texts, and the pressed and
// unclickable looks of buttons; plus plain boxes and text for the shell's own overlays.
class UiPainter {
public:
    // Sprites from assets/sprites, fonts from assets/fonts (DejaVuSans when a text names none).
    UiPainter(GlDialect dialect, const std::filesystem::path& assetRoot);

    // False when the shader or the default font is missing (logged).
    bool valid() const { return batch_.valid() && defaultFont_ != nullptr; }
    void begin(glm::vec2 canvasSize, glm::ivec2 viewport);
    // Draws what is queued.
    void end();

    // `pressed` is the button held down under the pointer, drawn darker; `focused` the one the keyboard or pad
    // points at, drawn with a ring around it.
    void drawElements(const std::vector<UiElement>& elements, const Button* pressed, const Button* focused = nullptr);
    void fill(const UiRect& rect, const glm::vec4& color);
    void text(std::string_view text, const UiRect& rect, int fontSize, TextAlignment alignment, const glm::vec4& color,
              std::string_view fontName = {});

private:
    void drawImage(const UiElement& element, const Button* pressed);
    void ring(const UiRect& rect, float width, const glm::vec4& color);
    Font* font(std::string_view name);

    QuadBatch batch_;
    TextureCache sprites_;
    std::filesystem::path fontFolder_;
    std::unique_ptr<Font> defaultFont_;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_; // null: failed, reported once
    float pixelsPerUnit_ = 1.0f;
};

glm::vec4 toVec4(const UiColor& color);

} // namespace mallard
