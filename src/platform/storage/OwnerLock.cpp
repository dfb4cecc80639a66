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

// The holder's process id as it wrote it, or "" while it has not yet.
std::string ReadOwnerId(int fd) {
    std::array<char, 24> buffer{};
    const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), 0);
    const std::string_view text(buffer.data(), got > 0 ? static_cast<size_t>(got) : 0);
    return std::string(text.substr(0, text.find_first_not_of("0123456789")));
}

} // namespace

OwnerLock::Outcome OwnerLock::Acquire(const std::string& lockPath, std::chrono::milliseconds wait,
                                      std::string& why) {
    Release();
    // Non-blocking, so a pipe put in the lock file's place cannot hang the open.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot make the lock file " + lockPath + " (" +
              std::generic_category().message(errno) + ")";
        return Outcome::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        why = "the lock file " + lockPath + " is not a regular file";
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
                why = "cannot lock " + lockPath + " (" + std::generic_category().message(err) + ")";
                return Outcome::Failed;
            }
            why = owner.empty() ? "another process" : "another process (" + owner + ")";
            return Outcome::HeldByOther;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Only the holder writes here, so a reader sees the current owner or
    // nothing. Should the write fail, the lock holds all the same; only the
    // message for others lacks the id.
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
