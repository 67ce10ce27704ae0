#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mallard {

// No scene, template or asset of ours comes near this: a read stops here, so a wrong path (a device such as
// /dev/zero, a stray huge file) cannot fill memory.
inline constexpr size_t kMaxFileBytes = size_t{64} << 20;

// The whole content of a file, or nullopt (one line logged: the file and why) when it is missing, is a folder or
// not a regular file (a device or a FIFO, which is refused without waiting for a writer), cannot be read or is
// larger than maxBytes.
std::optional<std::string> readTextFile(const std::filesystem::path& path, size_t maxBytes = kMaxFileBytes);
// The same without the log line: nullopt with the reason in `why` ("it is a folder, not a file"...).
std::optional<std::string> readFileContent(const std::filesystem::path& path, std::string& why,
                                           size_t maxBytes = kMaxFileBytes);

// A name that picks a file inside its own folder: not empty, no folder separator, no leading dot (so neither ".."
// nor a hidden file) and no control character. Asset, template and scene names from data files must be plain.
bool isPlainFileName(std::string_view name);

// Text from a data file made safe for one log line: control characters and bytes that are not UTF-8 are written
// as escapes (\n, \t, \x00...), so a name holding a newline or a NUL cannot split or cut the line.
std::string printable(std::string_view text);

} // namespace mallard
