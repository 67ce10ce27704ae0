#include "platform/io/FileWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace mallard {

bool writeFileReplacing(const std::filesystem::path& path, std::string_view content, std::string& why) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // ".NAME.PID.part": hidden, and one per process.
    std::string name = ".";
    name += path.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += ".part";
    const std::string aside = (folder / name).string();
    const auto fail = [&](int error) {
        ::unlink(aside.c_str());
        why = std::strerror(error);
        return false;
    };
    // Created anew (a link there is not followed), with the permissions the umask gives any new file. One left by
    // an earlier process of this id that was killed mid-write is ours to replace.
    constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    int fd = ::open(aside.c_str(), kCreate, 0666);
    if (fd < 0 && errno == EEXIST && ::unlink(aside.c_str()) == 0) fd = ::open(aside.c_str(), kCreate, 0666);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    for (size_t done = 0; done < content.size();) {
        const ssize_t wrote = ::write(fd, content.data() + done, content.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) {
            const int error = errno;
            ::close(fd);
            return fail(error);
        }
        done += static_cast<size_t>(wrote);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    if (::close(fd) != 0 || ::rename(aside.c_str(), path.c_str()) != 0) return fail(errno);
    return true;
}

} // namespace mallard
