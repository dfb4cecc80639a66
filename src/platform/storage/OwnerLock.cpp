// flock() on a lock file beside the settings file. flock rather than fcntl
// record locks: a record lock is dropped when any descriptor of the file closes
// in the process, and a flock lock belongs to its own open file, so two stores
// in one process exclude each other just as two processes do.
#include "platform/storage/OwnerLock.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace tintrove {

namespace {

// Longer than any process id the game writes, with its line end.
constexpr off_t MaxLockBytes = 24;

std::string ErrnoText(int err) {
    return std::generic_category().message(err);
}

// What the file holds, up to MaxLockBytes.
std::string ReadStart(int fd) {
    std::array<char, MaxLockBytes> buffer{};
    const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), 0);
    return std::string(buffer.data(), got > 0 ? static_cast<size_t>(got) : 0);
}

// The holder's process id as it wrote it, or "" while it has not yet.
std::string ReadOwnerId(int fd) {
    const std::string text = ReadStart(fd);
    return text.substr(0, text.find_first_not_of("0123456789"));
}

// A lock file as the game leaves it: empty (made, not yet written) or a
// process id and a line end.
bool HoldsOnlyAProcessId(int fd, off_t size) {
    if (size > MaxLockBytes) {
        return false;
    }
    const std::string start = ReadStart(fd);
    std::string_view text = start;
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Opens the lock file an earlier run of the game left, or makes it. Anything
// else at its name is refused untouched, so the process id written into the
// lock never lands in a file the game did not make: a symbolic link (never
// followed), a folder or other special file, another user's file, or a file
// that holds more than a process id. Empty on success, otherwise why not.
std::string OpenLockFile(const std::string& path, int& fd) {
    // Non-blocking, so a pipe put in the lock file's place cannot hang the open.
    constexpr int Flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const std::string lockFile = "the lock file " + path;
    for (int attempt = 0; attempt < 3; ++attempt) {
        fd = ::open(path.c_str(), Flags | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            return {};
        }
        if (errno != EEXIST) {
            return "cannot make " + lockFile + " (" + ErrnoText(errno) + ")";
        }
        fd = ::open(path.c_str(), Flags);
        if (fd >= 0) {
            break;
        }
        switch (errno) {
        case ENOENT: // removed since: make it again
            continue;
        case ELOOP:
            return lockFile + " is a symbolic link, which the game never follows";
        case EISDIR:
            return lockFile + " is a folder, not the game's lock file";
        default:
            return "cannot open " + lockFile + " (" + ErrnoText(errno) + ")";
        }
    }
    if (fd < 0) {
        return "cannot make " + lockFile + " (it vanished each time it was made)";
    }
    struct stat info {};
    std::string refused;
    if (::fstat(fd, &info) != 0) {
        refused = "cannot read " + lockFile + " (" + ErrnoText(errno) + ")";
    } else if (!S_ISREG(info.st_mode)) {
        refused = lockFile + " is not a regular file";
    } else if (info.st_uid != ::geteuid()) {
        refused = lockFile + " belongs to another user (uid " + std::to_string(info.st_uid) + ")";
    } else if (!HoldsOnlyAProcessId(fd, info.st_size)) {
        refused = lockFile + " holds something other than a process id, so it is no lock of the "
                             "game's and is left as it is";
    }
    if (!refused.empty()) {
        ::close(fd);
        fd = -1;
    }
    return refused;
}

} // namespace

OwnerLock::Outcome OwnerLock::Acquire(const std::string& lockPath, std::chrono::milliseconds wait,
                                      std::string& why) {
    Release();
    int fd = -1;
    if (std::string refused = OpenLockFile(lockPath, fd); !refused.empty()) {
        why = std::move(refused);
        return Outcome::Failed;
    }
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            break;
        }
        const int err = errno;
        if (err == EINTR) {
            continue;
        }
        if (err != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUp) {
            const std::string owner = err == EWOULDBLOCK ? ReadOwnerId(fd) : "";
            ::close(fd);
            if (err != EWOULDBLOCK) {
                why = "cannot lock " + lockPath + " (" + ErrnoText(err) + ")";
                return Outcome::Failed;
            }
            why = owner.empty() ? "another process" : "another process (" + owner + ")";
            return Outcome::HeldByOther;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Only the holder writes here, and only into the game's own lock file (made
    // now, or holding no more than an earlier run's id), so a reader sees the
    // current owner or nothing. Should the write fail, the lock holds all the
    // same; only the message for others lacks the id.
    const std::string id = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t put = ::pwrite(fd, id.data(), id.size(), 0);
        (void)put;
    }
    Fd = fd;
    return Outcome::Held;
}

void OwnerLock::Release() {
    if (Fd >= 0) {
        // Closing the last descriptor of the open file drops the lock; the file
        // itself stays, since removing it would let two processes lock two
        // different files of one name.
        ::close(Fd);
        Fd = -1;
    }
}

} // namespace tintrove
