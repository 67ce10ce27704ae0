#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mallard {

// RGBA8 pixels, rows bottom first (GL's order).
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// Wider than any texture or sprite of ours by far; at this size one picture already takes 64 MiB of memory.
inline constexpr int kMaxPngSide = 4096;

// Decodes a PNG file's bytes; label names it in errors. Returns none, with one line logged (the label and why),
// when the bytes are not a whole PNG or the picture is larger than kMaxPngSide on a side.
std::optional<PngImage> decodePng(std::string_view bytes, const std::string& label);
// Reads (with the usual file cap) and decodes a PNG file.
std::optional<PngImage> loadPng(const std::filesystem::path& path);

} // namespace mallard
