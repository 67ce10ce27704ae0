#include "app/shell/Font.h"

#include "platform/core/Log.h"
#include "platform/ui/Utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>

namespace mallard {

namespace {

// A size's atlas starts small and doubles when full: most sizes draw a few dozen glyphs, and every texel lives in
// the software renderer's memory.
constexpr int kFirstAtlasSize = 256;
constexpr int kLargestAtlasSize = 1024;
constexpr size_t kKeptSizes = 6; // atlases kept without question: a few text sizes on screen at once
constexpr int kPadding = 1;      // keeps linear filtering from bleeding between glyphs

} // namespace

struct Font::Face {
    TTF_Font* font = nullptr;
    GLuint texture = 0;
    int atlasSize = 0;
    glm::ivec2 cursor{kPadding}; // shelf packing: the next free spot and the current shelf's height
    int shelfHeight = 0;
    bool reportedFull = false;
    bool usedThisFrame = true;
    std::map<char32_t, Glyph> glyphs;

    ~Face() {
        if (texture) glDeleteTextures(1, &texture);
        if (font) TTF_CloseFont(font);
    }
};

std::unique_ptr<Font> Font::open(const std::filesystem::path& file) {
    std::unique_ptr<Font> font(new Font(file));
    if (!font->face(16)) return nullptr;
    return font;
}

Font::Font(std::filesystem::path file) : file_(std::move(file)) {}

Font::~Font() {
    deleteRetiredAtlases();
}

void Font::deleteRetiredAtlases() {
    if (!retired_.empty()) glDeleteTextures(static_cast<GLsizei>(retired_.size()), retired_.data());
    retired_.clear();
}

Font::Face* Font::face(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    if (auto it = faces_.find(pixelSize); it != faces_.end()) {
        it->second->usedThisFrame = true;
        return it->second.get();
    }
    TTF_Font* ttf = TTF_OpenFont(file_.string().c_str(), pixelSize);
    if (!ttf) {
        Log::error("font " + file_.string() + " cannot be opened: " + TTF_GetError());
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->font = ttf;
    return faces_.emplace(pixelSize, std::move(face)).first->second.get();
}

void Font::makeAtlas(Face& face, int size) {
    if (face.texture) retired_.push_back(face.texture); // this frame's queued text may still draw from it
    face.atlasSize = size;
    face.cursor = glm::ivec2(kPadding);
    face.shelfHeight = 0;
    const std::vector<unsigned char> clear(static_cast<size_t>(size) * size * 4, 0);
    glGenTextures(1, &face.texture);
    glBindTexture(GL_TEXTURE_2D, face.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool Font::placeInAtlas(Face& face, const SDL_Surface& rgba, Glyph& g) {
    if (face.cursor.x + rgba.w + kPadding > face.atlasSize) { // next shelf
        face.cursor = {kPadding, face.cursor.y + face.shelfHeight + kPadding};
        face.shelfHeight = 0;
    }
    if (face.cursor.y + rgba.h + kPadding > face.atlasSize) return false;
    glBindTexture(GL_TEXTURE_2D, face.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba.pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, face.cursor.x, face.cursor.y, rgba.w, rgba.h, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba.pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    const auto size = static_cast<float>(face.atlasSize);
    g.size = {rgba.w, rgba.h};
    g.atlas.uvMin = glm::vec2(face.cursor) / size;
    g.atlas.uvMax = glm::vec2(face.cursor + glm::ivec2(rgba.w, rgba.h)) / size;
    face.cursor.x += rgba.w + kPadding;
    face.shelfHeight = std::max(face.shelfHeight, rgba.h);
    return true;
}

namespace {

// A glyph drawn white on clear in RGBA byte order, or null for a blank (an advance and nothing to draw).
SDL_Surface* renderGlyph(TTF_Font* font, char32_t codePoint) {
    if (codePoint == U' ' || codePoint == U'\t' || codePoint == 0x00A0) return nullptr;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    SDL_FreeSurface(rendered);
    return rgba;
}

} // namespace

bool Font::growAtlas(Face& face) {
    if (face.atlasSize >= kLargestAtlasSize) return false;
    makeAtlas(face, face.atlasSize * 2);
    for (auto& [codePoint, placed] : face.glyphs) {
        if (placed.size.x <= 0.0f) continue;
        SDL_Surface* rgba = renderGlyph(face.font, codePoint);
        if (rgba) placeInAtlas(face, *rgba, placed); // they fitted in half the room
        SDL_FreeSurface(rgba);
    }
    return true;
}

const Font::Glyph& Font::glyph(Face& face, char32_t codePoint) {
    if (auto it = face.glyphs.find(codePoint); it != face.glyphs.end()) return it->second;
    Glyph g;
    int advance = 0;
    if (TTF_GlyphMetrics32(face.font, codePoint, nullptr, nullptr, nullptr, nullptr, &advance) == 0)
        g.advance = static_cast<float>(advance);
    if (SDL_Surface* rgba = renderGlyph(face.font, codePoint)) {
        // The atlas comes with the first glyph to draw: measuring text needs no GL.
        if (!face.texture) makeAtlas(face, kFirstAtlasSize);
        bool placed = placeInAtlas(face, *rgba, g);
        while (!placed && growAtlas(face))
            placed = placeInAtlas(face, *rgba, g);
        if (!placed && !face.reportedFull) {
            face.reportedFull = true;
            Log::warning("font " + file_.string() + ": the glyph atlas of size " +
                         std::to_string(TTF_FontHeight(face.font)) + " is full; further glyphs are left out");
        }
        SDL_FreeSurface(rgba);
    }
    return face.glyphs.emplace(codePoint, g).first->second;
}

void Font::trimUnusedSizes() {
    deleteRetiredAtlases();
    // Only sizes unused this frame go: the frame's queued quads may still point at the others' textures.
    if (faces_.size() > kKeptSizes)
        std::erase_if(faces_, [](const auto& entry) { return !entry.second->usedThisFrame; });
    for (auto& [size, face] : faces_)
        face->usedThisFrame = false;
}

namespace {

// Wraps code points into lines as the text is drawn: at spaces to fit maxWidth (a word longer than that stays whole)
// and at '\n'. place(i, pen) is called for every code point put on a line, at its pen position.
template <class Place>
void wrapLines(TextBlock& block, const std::vector<char32_t>& points, const std::vector<float>& advances,
               float maxWidth, Place&& place) {
    glm::vec2 pen(0.0f);
    auto newLine = [&] {
        block.lineWidths.push_back(pen.x);
        block.lineStarts.push_back(block.glyphs.size());
        pen = {0.0f, pen.y + block.lineHeight};
    };
    block.lineStarts.push_back(0);
    for (size_t i = 0; i < points.size();) {
        if (points[i] == U'\n') {
            newLine();
            ++i;
            continue;
        }
        // The next word with the spaces before it: wrap before it if it would overflow a line that has words.
        size_t end = i;
        float width = 0.0f;
        while (end < points.size() && points[end] == U' ')
            width += advances[end++];
        while (end < points.size() && points[end] != U' ' && points[end] != U'\n')
            width += advances[end++];
        if (pen.x > 0.0f && pen.x + width > maxWidth) {
            newLine();
            while (i < end && points[i] == U' ')
                ++i; // a wrapped line starts with its word
        }
        for (; i < end; ++i) {
            place(i, pen);
            pen.x += advances[i];
        }
    }
    block.lineWidths.push_back(pen.x);
}

std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (size_t pos = 0; pos < text.size();)
        points.push_back(nextCodePoint(text, pos));
    return points;
}

} // namespace

TextBlock Font::layout(std::string_view text, int pixelSize, float maxWidth) {
    return arrange(text, pixelSize, maxWidth, true);
}

TextBlock Font::measure(std::string_view text, int pixelSize, float maxWidth) {
    return arrange(text, pixelSize, maxWidth, false);
}

TextBlock Font::arrange(std::string_view text, int pixelSize, float maxWidth, bool draw) {
    TextBlock block;
    Face* f = face(pixelSize);
    if (!f) return block;
    block.lineHeight = static_cast<float>(TTF_FontLineSkip(f->font));
    const std::vector<char32_t> points = codePoints(text);
    // Every glyph is in the atlas before any is placed: an atlas that grows moves the glyphs in it. Measuring
    // needs only the advances, which SDL_ttf gives without drawing.
    std::vector<const Glyph*> glyphs;
    std::vector<float> advances;
    for (char32_t point : points) {
        if (draw) {
            glyphs.push_back(&glyph(*f, point));
            advances.push_back(glyphs.back()->advance);
            continue;
        }
        int advance = 0;
        TTF_GlyphMetrics32(f->font, point, nullptr, nullptr, nullptr, nullptr, &advance);
        advances.push_back(static_cast<float>(advance));
    }
    block.texture = f->texture;
    wrapLines(block, points, advances, maxWidth, [&](size_t i, glm::vec2 pen) {
        if (!draw) return;
        const Glyph& g = *glyphs[i];
        if (g.size.x > 0.0f) block.glyphs.push_back({pen, pen + g.size, g.atlas.uvMin, g.atlas.uvMax});
    });
    return block;
}

} // namespace mallard
