#include "app/shell/TextureCache.h"

#include "app/shell/PngImage.h"
#include "platform/core/Log.h"
#include "platform/io/FileReader.h"

namespace mallard {

GLuint createTexture(int width, int height, const unsigned char* rgba, bool repeat) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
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
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return texture;
}

TextureCache::TextureCache(std::filesystem::path folder, Wrap wrap) : folder_(std::move(folder)), wrap_(wrap) {}

TextureCache::~TextureCache() {
    for (const auto& [name, texture] : textures_)
        if (texture) glDeleteTextures(1, &texture);
}

GLuint TextureCache::get(std::string_view name) {
    if (name.empty()) return 0;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    const std::string key(name);
    return textures_.emplace(key, load(key)).first->second;
}

GLuint TextureCache::load(const std::string& name) const {
    // Names come from scene and material files: they choose a file in the folder, never a path elsewhere.
    if (!isPlainFileName(name)) {
        Log::error("texture '" + printable(name) + "' is not a plain texture name");
        return 0;
    }
    const std::optional<PngImage> image = loadPng(folder_ / (name + ".png"));
    return image ? createTexture(image->width, image->height, image->rgba.data(), wrap_ == Wrap::Repeat) : 0;
}

} // namespace mallard
