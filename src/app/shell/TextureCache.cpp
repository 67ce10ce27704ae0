/*
 * Turns PNG files into GL textures and keeps them by name until the cache is destroyed. A lookup
 * that misses reads the file, uploads it and stores the result, a failure included, so a bad name
 * is tried only once. Single images and grass-dirt pairs have separate maps, so an image used in
 * both ways is uploaded for each. Creating, looking up and destroying all need a current GL
 * context.
 */
#include "app/shell/TextureCache.h"

#include "app/shell/PngImage.h"
#include "platform/core/Log.h"
#include "platform/io/FileReader.h"

#include <algorithm>
#include <glm/vec3.hpp>

namespace mallard {

namespace {

float luma(glm::vec3 c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

} // namespace

// The caller owns the returned texture. It is left bound to GL_TEXTURE_2D, and the unpack
// alignment stays at 1.
GLuint createTexture(int width, int height, const unsigned char* rgba, bool repeat) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Clamping keeps linear filtering from mixing the opposite edge into a sprite's border.
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (repeat) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // One mip level per fetch: blending two levels doubled the cost of the textured ground on software GL
        // (the level-look frame benchmark went from about 45 to about 55 fps), for a look hardly told apart.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        // GL's default minifying filter expects mipmaps; without this line a texture with a single
        // level would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return texture;
}

TextureCache::TextureCache(std::filesystem::path folder, Wrap wrap) : folder_(std::move(folder)), wrap_(wrap) {}

// Shell declares its window before its painter, so the painter's sprites are deleted while the
// context still exists.
TextureCache::~TextureCache() {
    for (const auto& [name, texture] : textures_)
        if (texture) glDeleteTextures(1, &texture);
    for (const auto& [names, blend] : groundBlends_)
        if (blend.texture) glDeleteTextures(1, &blend.texture);
}

GLuint TextureCache::get(std::string_view name) {
    if (name.empty()) return 0;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    const std::string key(name);
    return textures_.emplace(key, load(key)).first->second;
}

std::optional<PngImage> TextureCache::read(const std::string& name) const {
    // Names come from scene and material files: they choose a file in the folder, never a path elsewhere.
    if (!isPlainFileName(name)) {
        Log::error("texture '" + printable(name) + "' is not a plain texture name");
        return std::nullopt;
    }
    return loadPng(folder_ / (name + ".png"));
}

GLuint TextureCache::load(const std::string& name) const {
    const std::optional<PngImage> image = read(name);
    return image ? createTexture(image->width, image->height, image->rgba.data(), wrap_ == Wrap::Repeat) : 0;
}

// The order of the names is part of the key. The reference stays valid as more pairs are added,
// because map nodes do not move.
const TextureCache::GroundBlend& TextureCache::getGroundBlend(std::string_view grass, std::string_view dirt) {
    auto key = std::pair(std::string(grass), std::string(dirt));
    if (auto it = groundBlends_.find(key); it != groundBlends_.end()) return it->second;
    GroundBlend blend = loadGroundBlend(key.first, key.second);
    return groundBlends_.emplace(std::move(key), blend).first->second;
}

TextureCache::GroundBlend TextureCache::loadGroundBlend(const std::string& grass, const std::string& dirt) const {
    std::optional<PngImage> packed = read(grass);
    const std::optional<PngImage> dirtImage = read(dirt);
    if (!packed || !dirtImage) return {};
    if (packed->width != dirtImage->width || packed->height != dirtImage->height) {
        Log::error("textures '" + printable(grass) + "' and '" + printable(dirt) +
                   "' are blended on the ground and must be the same size");
        return {};
    }
    const size_t texels = packed->rgba.size() / 4;
    // Summed in doubles: a million texels of value 128 pass the range where a float still counts
    // whole steps.
    glm::dvec3 sum(0.0);
    for (size_t i = 0; i < texels; ++i)
        sum += glm::dvec3(dirtImage->rgba[4 * i], dirtImage->rgba[4 * i + 1], dirtImage->rgba[4 * i + 2]);
    const glm::vec3 mean = glm::vec3(sum / static_cast<double>(texels)) / 255.0f;
    // The floor keeps all-black dirt from dividing by zero.
    const float meanLuma = std::max(luma(mean), 1e-3f); // of 0..1 colours, so texels of 0..255 come out in bytes
    for (size_t i = 0; i < texels; ++i) {
        const glm::vec3 c(dirtImage->rgba[4 * i], dirtImage->rgba[4 * i + 1], dirtImage->rgba[4 * i + 2]);
        // Replaces the grass's own alpha. With a mean luma of 0.4, a texel of luma 102 gives 102 /
        // 0.4 * 0.5 + 0.5 = 128, half of the range; one of 204 gives 255.5 and is clamped, so
        // anything brighter than about twice the mean looks the same.
        packed->rgba[4 * i + 3] =
            static_cast<unsigned char>(std::clamp(luma(c) / meanLuma * 0.5f + 0.5f, 0.0f, 255.0f));
    }
    return {createTexture(packed->width, packed->height, packed->rgba.data(), wrap_ == Wrap::Repeat), mean};
}

} // namespace mallard
