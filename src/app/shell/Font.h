#pragma once

#include "app/shell/Gl.h"
#include <filesystem>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace mallard {

// One glyph placed by Font::layout, in pixels from the top-left corner of the text block (y down).
struct PlacedGlyph {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f}; // in the atlas; uvMin is the glyph's top-left
    glm::vec2 uvMax{0.0f};
};

struct TextBlock {
    GLuint texture = 0;
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;  // pixels, per line
    std::vector<size_t> lineStarts; // index of each line's first glyph
    float lineHeight = 0.0f;
};

// A TrueType face (SDL_ttf), rasterised on demand per pixel size into one atlas texture per size that grows with
// the glyphs drawn (the first atlas comes with the first glyph drawn). SDL_ttf must be initialised (SdlSession) for as
// long as the font lives.
class Font {
public:
    // The font, or null (logged, naming the file) when it cannot be opened.
    static std::unique_ptr<Font> open(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // UTF-8 text laid out at a pixel size, wrapped at spaces to fit maxWidth pixels (a word longer than that stays
    // whole) and broken at '\n'.
    TextBlock layout(std::string_view text, int pixelSize, float maxWidth);
    // The line widths and line height of the same layout, without a glyph drawn: needs SDL_ttf but no GL.
    TextBlock measure(std::string_view text, int pixelSize, float maxWidth);
    // After a frame has been drawn: frees the atlases of sizes that frame did not use once more than a few exist,
    // so resizing the window through many sizes does not pile up textures.
    void trimUnusedSizes();
    // Pixel sizes with an atlas now.
    size_t sizeCount() const { return faces_.size(); }

private:
    struct Glyph {
        glm::vec2 size{0.0f};
        float advance = 0.0f;
        PlacedGlyph atlas; // uv only
    };
    struct Face;

    explicit Font(std::filesystem::path file);
    Face* face(int pixelSize);
    // layout() when draw is set (glyphs placed in the atlas), measure() when not.
    TextBlock arrange(std::string_view text, int pixelSize, float maxWidth, bool draw);
    const Glyph& glyph(Face& face, char32_t codePoint);
    // A fresh, empty atlas of size x size texels for the face; its old one is deleted after the frame.
    void makeAtlas(Face& face, int size);
    // Copies a rendered glyph into the face's atlas and sets its uv; false when the atlas has no room left.
    bool placeInAtlas(Face& face, const SDL_Surface& rgba, Glyph& g);
    // Doubles the face's atlas and places its glyphs again; false once it is as large as it may be.
    bool growAtlas(Face& face);
    void deleteRetiredAtlases();

    std::filesystem::path file_;
    std::map<int, std::unique_ptr<Face>> faces_;
    std::vector<GLuint> retired_; // atlases replaced this frame, deleted once it has been drawn
};

} // namespace mallard
