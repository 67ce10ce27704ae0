/*
 * Checks that decodePng turns a shipped sprite into RGBA pixels, and that bad input gives no image
 * and exactly one logged error line.
 */
#include "app/shell/PngImage.h"
#include "platform/core/Log.h"
#include "platform/io/FileReader.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

std::string shippedPng() {
    return *readTextFile(std::string(MALLARD_ASSET_DIR) + "/sprites/button.png");
}

// A PNG signature and header chunk for a picture of the given size (stb does not check chunk CRCs).
std::string pngHeader(uint32_t width, uint32_t height) {
    // The length is passed because the bytes contain zeros, which would end a plain C string: 8 of
    // signature, 4 of chunk length and 4 of chunk name make 16.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers high byte first: 8000 is 0x1f40 and goes out as 00 00 1f 40.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xff);
    bytes += std::string("\x08\x06\0\0\0\0\0\0\0", 9); // 8-bit RGBA, no interlace, a CRC
    return bytes;
}

TEST(PngImage, AShippedSpriteDecodes) {
    const std::optional<PngImage> image = decodePng(shippedPng(), "button.png");
    ASSERT_TRUE(image);
    EXPECT_GT(image->width, 0);
    EXPECT_EQ(image->rgba.size(), static_cast<size_t>(image->width * image->height * 4));
}

TEST(PngImage, DamagedOrOversizedFilesGiveOneLineWithAReason) {
    // A cut at 33 leaves the signature and the whole 25-byte IHDR chunk, with no pixel data after
    // them.
    const std::string whole = shippedPng();
    const struct {
        const char* what;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"cut after its header", whole.substr(0, 33), "x.png: cannot be loaded: damaged or cut short"},
        {"cut inside its pixels", whole.substr(0, whole.size() / 2), "x.png: cannot be loaded: damaged or cut short"},
        {"not a PNG", "GIF89a", "x.png: cannot be loaded: unknown image type"},
        {"an unknown chunk named with a newline", pngHeader(1, 1) + std::string("\0\0\0\0\nBAD\0\0\0\0", 12),
         "x.png: cannot be loaded: \\nBAD PNG chunk not known"},
        {"8000 x 8000", pngHeader(8000, 8000),
         "x.png: cannot be loaded: 8000 x 8000 pixels is larger than 4096 x 4096"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(decodePng(c.bytes, "x.png")) << c.what;
        // Comparing the whole list also rules out a second error line.
        EXPECT_EQ(log.errors(), std::vector<std::string>{c.error}) << c.what;
    }
}

} // namespace
