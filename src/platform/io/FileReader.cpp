#include "platform/io/FileReader.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mallard {
namespace {

std::string sizeText(size_t bytes) {
    // 67108864 gives "64 MiB", while 1000 gives "1000 bytes".
    return bytes % (size_t{1} << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

// The length of the UTF-8 sequence that starts text[i], or 0 when it is not a valid one.
size_t utf8Length(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // 0xc0 and 0xc1 could only begin overlong forms, and 0xf5 and above lie past the last code
    // point, so they count as invalid, as does a continuation byte without a lead.
    const size_t length = lead < 0x80                   ? 1
                          : lead >= 0xc2 && lead < 0xe0 ? 2
                          : lead >= 0xe0 && lead < 0xf0 ? 3
                          : lead >= 0xf0 && lead < 0xf5 ? 4
                                                        : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return 0;
    return length;
}

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

std::optional<std::string> readTextFile(const std::filesystem::path& path, size_t maxBytes) {
    std::string why;
    std::optional<std::string> content = readFileContent(path, why, maxBytes);
    if (!content) Log::error(printable(path.string()) + ": cannot be read: " + why);
    return content;
}

std::optional<std::string> readFileContent(const std::filesystem::path& path, std::string& why, size_t maxBytes) {
    auto fail = [&](std::string reason) {
        why = std::move(reason);
        return std::nullopt;
    };
    // Not blocking on open: a FIFO with no writer would wait for ever. What it is shows once it is open, so a file
    // swapped between a check and the open cannot slip through.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) return fail(std::strerror(errno));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return fail("it is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return fail("it is not a regular file (a device, a pipe or a socket)");
    std::string content;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(file.fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return fail(std::strerror(errno));
        if (count == 0) return content;
        if (content.size() + static_cast<size_t>(count) > maxBytes) return fail("larger than " + sizeText(maxBytes));
        content.append(buffer, static_cast<size_t>(count));
    }
}

bool isPlainFileName(std::string_view name) {
    return !name.empty() && !name.starts_with('.') && std::ranges::none_of(name, [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
}

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = utf8Length(text, i);
        if (length > 1 || (length == 1 && c >= 0x20 && c != 0x7f)) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        // Steps over one byte only, so a valid character right after a bad byte is still
        // recognised.
        ++i;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += "\\x";
            // The high half comes first: 0x1b is written as \x1b.
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

} // namespace mallard
