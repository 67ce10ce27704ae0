#include "app/shell/PngImage.h"

#include "platform/core/Log.h"
#include "platform/io/FileReader.h"

#include <cstdint>
#include <memory>
#include <stb_image.h>
#include <utility>

namespace mallard {
namespace {

// stb's reasons are terse codes, and a file cut after its header leaves none at all. An unknown chunk's reason
// holds the chunk's name as it is in the file, so it is escaped like any text from a file.
std::string failureReason() {
    const std::string reason = stbi_failure_reason() ? stbi_failure_reason() : "";
    return reason.empty() || reason == "outofdata" ? "damaged or cut short" : printable(reason);
}

// The size a PNG's header declares (0 x 0 without one). stb refuses pictures of more than 2^30 bytes on its own, as
// an "unknown image type", so the size is read here to say what is wrong with them.
std::pair<uint32_t, uint32_t> declaredSize(std::string_view bytes) {
    if (bytes.size() < 24 || !bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.substr(12, 4) != "IHDR") return {0, 0};
    auto bigEndian = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = at; i < at + 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return {bigEndian(16), bigEndian(20)};
}

} // namespace

void clearStbFailureReason(); // in StbImplementation.cpp

std::optional<PngImage> decodePng(std::string_view bytes, const std::string& label) {
    auto fail = [&](const std::string& why) {
        Log::error(printable(label) + ": cannot be loaded: " + why);
        return std::nullopt;
    };
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const auto size = static_cast<int>(std::min<size_t>(bytes.size(), static_cast<size_t>(INT32_MAX)));
    int width = 0, height = 0, channels = 0;
    clearStbFailureReason();
    // The size is checked before decoding, so no picture can ask for more memory than the cap allows.
    const bool known = stbi_info_from_memory(data, size, &width, &height, &channels);
    const auto [declaredWidth, declaredHeight] =
        known ? std::pair<uint32_t, uint32_t>(width, height) : declaredSize(bytes);
    if (declaredWidth > kMaxPngSide || declaredHeight > kMaxPngSide)
        return fail(std::to_string(declaredWidth) + " x " + std::to_string(declaredHeight) + " pixels is larger than " +
                    std::to_string(kMaxPngSide) + " x " + std::to_string(kMaxPngSide));
    if (!known) return fail(failureReason());
    stbi_set_flip_vertically_on_load(1); // GL's first row is the bottom one
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(data, size, &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels) return fail(failureReason());
    const auto count = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    return PngImage{width, height, std::vector<unsigned char>(pixels.get(), pixels.get() + count)};
}

std::optional<PngImage> loadPng(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = readTextFile(path);
    return bytes ? decodePng(*bytes, path.string()) : std::nullopt;
}

} // namespace mallard
