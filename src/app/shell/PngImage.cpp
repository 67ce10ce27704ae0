#include "app/shell/PngImage.h"

#include "platform/core/Log.h"
#include "platform/io/FileReader.h"

#include <memory>
#include <stb_image.h>

namespace mallard {
namespace {

// stb's reasons are terse codes, and a file cut after its header leaves none at all.
std::string failureReason() {
    const std::string reason = stbi_failure_reason() ? stbi_failure_reason() : "";
    return reason.empty() || reason == "outofdata" ? "damaged or cut short" : reason;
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
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) return fail(failureReason());
    if (width > kMaxPngSide || height > kMaxPngSide)
        return fail(std::to_string(width) + " x " + std::to_string(height) + " pixels is larger than " +
                    std::to_string(kMaxPngSide) + " x " + std::to_string(kMaxPngSide));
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
