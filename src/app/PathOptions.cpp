#include "app/PathOptions.h"

#include "platform/io/FileReader.h"
#include "platform/store/SqliteSettingsStore.h"

#include <optional>
#include <sys/stat.h>
#include <vector>

namespace mallard {
namespace {

namespace fs = std::filesystem;

struct NamedFile {
    std::string option; // "--record", or "the settings file" when no --settings names it
    fs::path path;
};

// What makes two paths one file: its device and inode where it exists; else the path it will be created at, with
// every link on the way followed.
struct FileIdentity {
    std::optional<std::pair<dev_t, ino_t>> node;
    fs::path path;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identify(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return {.node = std::pair{info.st_dev, info.st_ino}, .path = {}};
    // A link to a file not yet there: the file it will make.
    fs::path target = path;
    std::error_code error;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(target, error)); ++hops) {
        const fs::path next = fs::read_symlink(target, error);
        if (error) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return {.node = std::nullopt, .path = fs::weakly_canonical(fs::absolute(target, error), error)};
}

std::string notRegular(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status) || fs::is_regular_file(status)) return {};
    return fs::is_directory(status) ? "is a folder, not a file"
                                    : "is not a regular file (a device, a pipe or a socket)";
}

} // namespace

std::string checkRunFiles(const RunOptions& options) {
    std::vector<NamedFile> files;
    const bool replaying = !options.replayPath.empty();
    if (!replaying || !options.settingsPath.empty())
        if (fs::path settings = SqliteSettingsStore::locate(options.settingsPath); !settings.empty())
            files.push_back({options.settingsPath.empty() ? "the settings file" : "--settings", std::move(settings)});
    for (const auto& [option, path] :
         {std::pair{"--record", &options.recordPath}, std::pair{"--replay", &options.replayPath},
          std::pair{"--timeline", &options.timelinePath}, std::pair{"--screenshot", &options.screenshotPath}})
        if (!path->empty()) files.push_back({option, *path});
    std::vector<FileIdentity> identities;
    for (const NamedFile& file : files) {
        if (const std::string why = notRegular(file.path); !why.empty())
            return file.option + ": " + printable(file.path.string()) + " " + why;
        identities.push_back(identify(file.path));
    }
    for (size_t i = 0; i < files.size(); ++i)
        for (size_t k = i + 1; k < files.size(); ++k)
            if (identities[i] == identities[k])
                return files[i].option + " and " + files[k].option + " name the same file (" +
                       printable(files[k].path.string()) + "); each needs its own";
    return {};
}

} // namespace mallard
