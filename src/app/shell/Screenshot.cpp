#include "app/shell/Screenshot.h"

#include "app/shell/Gl.h"
#include "platform/core/Log.h"
#include "platform/io/FileWriter.h"

#include <algorithm>
#include <glm/vec4.hpp>
#include <stb_image_write.h>
#include <string>

namespace mallard {

// x and y must lie inside size. In an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
glm::ivec4 Image8::at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Image8 readFramebuffer(glm::ivec2 size) {
    Image8 image{size, std::vector<uint8_t>(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL gives the bottom row first.
    const size_t row = static_cast<size_t>(size.x) * 4;
    // Each row of one half swaps with its mirror in the other: with 5 rows, 0 and 1 trade places
    // with 4 and 3, and row 2 stays.
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((size.y - 1 - y) * row));
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

bool writePng(const Image8& image, const std::filesystem::path& path) {
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    std::string why = "the picture cannot be encoded";
    if (!stbi_write_png_to_func(append, &png, image.size.x, image.size.y, 4, image.rgba.data(), image.size.x * 4) ||
        !writeFileReplacing(path, png, why)) {
        Log::error("screenshot " + path.string() + " cannot be written: " + why);
        return false;
    }
    return true;
}

} // namespace mallard
