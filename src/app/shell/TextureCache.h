#pragma once

#include "app/shell/Gl.h"
#include "app/shell/PngImage.h"

#include <filesystem>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mallard {

// GL textures from the PNG files of one folder (assets/textures for materials, assets/sprites for the UI), by
// name without extension, loaded on first use. A name that does not load is logged once and draws plain colour.
class TextureCache {
public:
    enum class Wrap { Repeat, Clamp };

    TextureCache(std::filesystem::path folder, Wrap wrap);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for a name; 0 (plain colour) for "" and for names that failed.
    GLuint get(std::string_view name);
    // Grass and dirt in one texture, for ground that blends them with one fetch a pixel: the grass's colour in rgb,
    // the dirt's brightness in alpha (half its mean at 0.5).
    struct GroundBlend {
        GLuint texture = 0; // 0 when either image fails or their sizes differ (logged once)
        glm::vec3 dirtMean{0.0f};
    };
    const GroundBlend& getGroundBlend(std::string_view grass, std::string_view dirt);

private:
    std::optional<PngImage> read(const std::string& name) const;
    GLuint load(const std::string& name) const;
    GroundBlend loadGroundBlend(const std::string& grass, const std::string& dirt) const;

    std::filesystem::path folder_;
    Wrap wrap_;
    std::map<std::string, GLuint, std::less<>> textures_; // failed names map to 0
    std::map<std::pair<std::string, std::string>, GroundBlend> groundBlends_;
};

// Uploads RGBA8 pixels (rows bottom first) as a texture with linear filtering; mipmapped (the nearest level) when
// repeat is set.
GLuint createTexture(int width, int height, const unsigned char* rgba, bool repeat);

} // namespace mallard
