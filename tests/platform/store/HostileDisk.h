#pragma once

#include <csignal>
#include <cstring>
#include <filesystem>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

// Machines that refuse to keep a file: read-only files and folders, and a full disk.
namespace mallard::test {

// Root passes every permission check; for its scope this drops that power from the thread, so that a read-only
// file or folder is read-only to the store whoever runs the tests.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride() {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, saved_, sizeof reduced);
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        syscall(SYS_capset, &header_, reduced);
    }
    ~WithoutPermissionOverride() { syscall(SYS_capset, &header_, saved_); }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

// Makes a path read-only for its scope (and the process unable to override that).
class ReadOnly {
public:
    explicit ReadOnly(std::filesystem::path path)
        : path_(std::move(path)), mode_(std::filesystem::status(path_).permissions()) {
        std::filesystem::permissions(path_, mode_ & ~(std::filesystem::perms::owner_write |
                                                      std::filesystem::perms::group_write |
                                                      std::filesystem::perms::others_write));
    }
    ~ReadOnly() { std::filesystem::permissions(path_, mode_); }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

private:
    std::filesystem::path path_;
    std::filesystem::perms mode_;
    WithoutPermissionOverride noOverride_;
};

// A full disk for its scope: no file of this process may grow (writes fail as they do on a full disk).
class NoRoomToWrite {
public:
    NoRoomToWrite() : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        const rlimit none{0, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomToWrite() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    NoRoomToWrite(const NoRoomToWrite&) = delete;
    NoRoomToWrite& operator=(const NoRoomToWrite&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

} // namespace mallard::test
