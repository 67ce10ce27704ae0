#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mallard {

// Writes content to a new file beside path and renames it over path once all of it is on disk, so a failed write
// (a full disk, a file size limit) leaves whatever was there before and no broken file. False with the reason in
// `why` when it could not be written.
bool writeFileReplacing(const std::filesystem::path& path, std::string_view content, std::string& why);

} // namespace mallard
