// The one translation unit that compiles the stb image reader and writer.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

namespace mallard {
// stb keeps the reason of its last failure, and some failures set none: cleared before each decode so that an old
// reason is never reported for a new file.
void clearStbFailureReason() {
    stbi__g_failure_reason = nullptr;
}
} // namespace mallard
