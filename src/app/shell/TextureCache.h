#pragma once

#include <epoxy/gl.h>
#include <filesystem>
#include <map>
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

private:
    GLuint load(const std::string& name) const;

    std::filesystem::path folder_;
    Wrap wrap_;
    std::map<std::string, GLuint, std::less<>> textures_; // failed names map to 0
};

// Uploads RGBA8 pixels (rows bottom first) as a texture with linear filtering; mipmapped (the nearest level) when
// repeat is set.
GLuint createTexture(int width, int height, const unsigned char* rgba, bool repeat);

} // namespace mallard
