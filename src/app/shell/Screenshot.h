#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace mallard {

// The pixels of the frame just drawn, top row first, RGBA with alpha forced opaque.
struct Image8 {
    glm::ivec2 size{0};
    std::vector<uint8_t> rgba;

    // The colour at (x, y) counted from the top-left corner.
    glm::ivec4 at(int x, int y) const;
};

// Reads the back buffer of the current GL context (call before swapping).
Image8 readFramebuffer(glm::ivec2 size);
// Writes a PNG beside the file and renames it into place; false (logged, naming the file and why) when it cannot be
// written, leaving no broken file.
bool writePng(const Image8& image, const std::filesystem::path& path);

} // namespace mallard
