/*
 * Draws UI elements, plain rectangles and text as textured quads in canvas units, with y running
 * up. A frame goes through begin, any number of draw calls, then end: begin sets the pixel scale
 * that text layout depends on, and end flushes the batch. Sprites come from a clamped texture
 * cache. Fonts are opened by name on first use, and the default font stands in for those that
 * fail.
 */
#include "app/shell/UiPainter.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace mallard {

namespace {

constexpr float kPressedShade = 0.78f;  // how much darker a held button is
constexpr float kDisabledAlpha = 0.5f;  // an unclickable button fades
constexpr float kFocusRingWidth = 6.0f; // canvas pixels around the focused button
constexpr glm::vec4 kFocusRingColour{1.0f, 0.85f, 0.2f, 1.0f};
constexpr const char* kDefaultFont = "DejaVuSans";

} // namespace

glm::vec4 toVec4(const UiColor& color) {
    return {color.r, color.g, color.b, color.a};
}

// The default font is opened from fontFolder_, so the class must declare that member before
// defaultFont_.
UiPainter::UiPainter(GlDialect dialect, const std::filesystem::path& assetRoot)
    : batch_(dialect), sprites_(assetRoot / "sprites", TextureCache::Wrap::Clamp), fontFolder_(assetRoot / "fonts"),
      defaultFont_(Font::open(fontFolder_ / (std::string(kDefaultFont) + ".ttf"))) {}

void UiPainter::begin(glm::vec2 canvasSize, glm::ivec2 viewport) {
    // The width alone gives the scale, as the canvas is expected to have the viewport's
    // proportions: 1920 pixels over a 1280 canvas give 1.5.
    pixelsPerUnit_ = canvasSize.x > 0.0f ? static_cast<float>(viewport.x) / canvasSize.x : 1.0f;
    batch_.begin(canvasSize, viewport);
}

void UiPainter::end() {
    // Flushed before trimming, as queued glyph quads may still name the texture of a size about to
    // be dropped.
    batch_.flush();
    if (defaultFont_) defaultFont_->trimUnusedSizes();
    for (auto& [name, font] : fonts_)
        if (font) font->trimUnusedSizes();
}

void UiPainter::drawElements(const std::vector<UiElement>& elements, const Button* pressed, const Button* focused) {
    for (const UiElement& e : elements) {
        // The null check matters: elements without a button hold null too, and would all get a
        // ring when nothing has the focus.
        if (focused && e.button == focused) ring(e.rect, kFocusRingWidth, kFocusRingColour);
        if (e.image) drawImage(e, pressed);
        if (e.text) {
            glm::vec4 color = toVec4(e.text->color);
            color.a *= e.state.alpha;
            text(e.text->text, e.rect, e.text->fontSize, e.text->align(), color, e.text->font.name);
        }
    }
}

void UiPainter::drawImage(const UiElement& e, const Button* pressed) {
    glm::vec4 color = toVec4(e.image->color);
    color.a *= e.state.alpha;
    // Being unclickable wins over being held, so such a button fades and is not darkened as well.
    if (e.button && !e.button->isClickable()) {
        color.a *= kDisabledAlpha;
    } else if (e.button && e.button == pressed) {
        color = glm::vec4(glm::vec3(color) * kPressedShade, color.a);
    }
    // A filled image shows the matching part of its sprite, not the whole sprite squeezed.
    const UiRect shown = e.image->filledRect(e.rect);
    const glm::vec2 size = e.rect.size();
    // An element from x 100 to 300 filled up to 150 shows u from 0 to 0.25. The tiny minimum keeps
    // an element of no size from dividing by zero.
    const glm::vec2 uvMin = (shown.min - e.rect.min) / glm::max(size, glm::vec2(1e-6f));
    const glm::vec2 uvMax = (shown.max - e.rect.min) / glm::max(size, glm::vec2(1e-6f));
    batch_.quad(shown, uvMin, uvMax, color, sprites_.get(e.image->sprite.name));
}

// The lower and upper strips take the corners and the side strips only the rect's height, so
// nothing overlaps and a translucent colour would blend evenly.
void UiPainter::ring(const UiRect& rect, float width, const glm::vec4& color) {
    const glm::vec2 lo = rect.min - width, hi = rect.max + width;
    fill({lo, {hi.x, rect.min.y}}, color);
    fill({{lo.x, rect.max.y}, hi}, color);
    fill({{lo.x, rect.min.y}, {rect.min.x, rect.max.y}}, color);
    fill({{rect.max.x, rect.min.y}, {hi.x, rect.max.y}}, color);
}

void UiPainter::fill(const UiRect& rect, const glm::vec4& color) {
    batch_.quad(rect, glm::vec2(0.0f), glm::vec2(1.0f), color, 0);
}

void UiPainter::text(std::string_view text, const UiRect& rect, int fontSize, TextAlignment alignment,
                     const glm::vec4& color, std::string_view fontName) {
    // Null only when the default font could not be opened either.
    Font* f = font(fontName);
    if (!f || text.empty() || color.a <= 0.0f) return;
    // Laid out in window pixels, so the glyphs are sharp at any window size.
    const float scale = pixelsPerUnit_;
    // Size 26 at a scale of 1.5 is laid out at 39 pixels; every measure in the block is then
    // divided by the scale to return to canvas units.
    const TextBlock block =
        f->layout(text, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)), rect.size().x * scale);
    const float height = block.lineHeight * static_cast<float>(block.lineWidths.size()) / scale;
    // Negative when the text is taller than its rect: Upper then overflows below, Middle equally
    // at both ends, and the remaining case above.
    const float slack = rect.size().y - height;
    const float top = rect.max.y - (alignment.vertical == TextVertical::Upper    ? 0.0f
                                    : alignment.vertical == TextVertical::Middle ? slack * 0.5f
                                                                                 : slack);
    size_t line = 0;
    for (size_t i = 0; i < block.glyphs.size(); ++i) {
        // A loop and not a single step, because an empty line starts at the same glyph index as
        // the line after it.
        while (line + 1 < block.lineStarts.size() && block.lineStarts[line + 1] <= i)
            ++line;
        const float free = rect.size().x - block.lineWidths[line] / scale;
        const float left = rect.min.x + (alignment.horizontal == TextHorizontal::Left     ? 0.0f
                                         : alignment.horizontal == TextHorizontal::Center ? free * 0.5f
                                                                                          : free);
        const PlacedGlyph& g = block.glyphs[i];
        // Glyph pixels run down from the block's top; the canvas runs up.
        const UiRect quad{{left + g.min.x / scale, top - g.max.y / scale},
                          {left + g.max.x / scale, top - g.min.y / scale}};
        // The v coordinates are swapped to match the flip above: the glyph's uvMin.y belongs to
        // its top, which is the quad's larger y.
        batch_.quad(quad, {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, color, block.texture);
    }
}

Font* UiPainter::font(std::string_view name) {
    if (name.empty() || name == kDefaultFont) return defaultFont_.get();
    auto it = fonts_.find(name);
    if (it == fonts_.end()) {
        // A separator or a leading dot is refused, so a font name cannot point outside the fonts
        // folder.
        const bool plain = name.find_first_of("/\\") == std::string_view::npos && !name.starts_with(".");
        auto loaded = plain ? Font::open(fontFolder_ / (std::string(name) + ".ttf")) : nullptr;
        if (!loaded) Log::error("font '" + std::string(name) + "' is not in assets/fonts; the default font is used");
        // A failed font is stored as null, so later calls fall back without opening the file or
        // logging again.
        it = fonts_.emplace(std::string(name), std::move(loaded)).first;
    }
    return it->second ? it->second.get() : defaultFont_.get();
}

} // namespace mallard
