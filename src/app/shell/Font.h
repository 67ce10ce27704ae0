#pragma once

#include "app/shell/Gl.h"
#include <filesystem>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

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

// A TrueType face (SDL_ttf), rasterised on demand per pixel size into one atlas texture per size. SDL_ttf must be
// initialised (SdlSession) for as long as the font lives.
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
    const Glyph& glyph(Face& face, char32_t codePoint);

    std::filesystem::path file_;
    std::map<int, std::unique_ptr<Face>> faces_;
};

} // namespace mallard
