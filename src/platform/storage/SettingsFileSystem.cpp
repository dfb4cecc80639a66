// The settings saves' file-system calls, made with POSIX.
#include "platform/storage/SettingsFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tintrove {

// Wraps each POSIX call so that a failure comes back as its errno value and success as 0, with
// errno read before another call can change it. The methods keep no state of their own; the caller
// holds the descriptor it gets on creation and passes it back for writing, flushing and closing.
int PosixSettingsFileSystem::Create(const std::string& path, bool exclusive, int& fd) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC);
    fd = ::open(path.c_str(), flags, 0644);
    return fd < 0 ? errno : 0;
}

int PosixSettingsFileSystem::Write(int fd, std::string_view data, size_t& written) {
    written = 0;
    const ssize_t put = ::write(fd, data.data(), data.size());
    if (put < 0) {
        return errno;
    }
    // May be less than `data.size()`, so the caller has to send the rest itself.
    written = static_cast<size_t>(put);
    return 0;
}

int PosixSettingsFileSystem::Sync(int fd) {
    return ::fsync(fd) != 0 ? errno : 0;
}

int PosixSettingsFileSystem::Close(int fd) {
    return ::close(fd) != 0 ? errno : 0;
}

int PosixSettingsFileSystem::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
}

int PosixSettingsFileSystem::Remove(const std::string& path) {
    return ::unlink(path.c_str()) != 0 ? errno : 0;
}

int PosixSettingsFileSystem::SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    // Some file systems cannot flush a folder and say so with EINVAL; their
    // renames are as durable as they get.
    const int result = ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
    ::close(fd);
    return result;
}

// Built on first use, which makes it available to stores constructed during static start-up too.
PosixSettingsFileSystem& PosixSettingsFileSystem::Shared() {
    static PosixSettingsFileSystem files;
    return files;
}

} // namespace tintrove
