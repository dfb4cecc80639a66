/*
 * Reads whole text files through POSIX calls and locates the folder that holds the shipped data.
 * FindDataFolder yields a base folder, IsSafeRelativePath judges a relative name by its characters
 * alone, and JoinPath puts the two together without touching the disk. The functions share no
 * state, and neither JoinPath nor ReadTextFile calls IsSafeRelativePath, so a caller holding
 * outside text checks it before joining.
 */
#include "platform/assets/AssetFiles.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tintrove {

namespace {

bool IsFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// readlink writes no terminating zero, so the string is built from the returned length. Where
// /proc/self/exe can't be read the result is empty, and FindDataFolder then skips the folders
// beside the executable.
std::string ExecutableFolder() {
    std::vector<char> buffer(4096);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) {
        return {};
    }
    std::string path(buffer.data(), static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

std::optional<std::string> ReadTextFile(const std::string& path, std::string& error,
                                        int64_t maxBytes) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // Closes the descriptor on every return below. The error text is copied from errno before this
    // destructor runs, so close can't change the reason reported.
    struct FdCloser {
        int Fd;
        ~FdCloser() { close(Fd); }
    } closer{fd};
    struct stat info {};
    // Asks the open descriptor rather than the path, so the checks below apply to the very file
    // that is read, even if the path is replaced meanwhile.
    if (fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // Opening a folder read-only succeeds, so it is caught here and given the system's own words.
    if (S_ISDIR(info.st_mode)) {
        error = std::strerror(EISDIR);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (info.st_size > maxBytes) {
        error = tooLarge;
        return std::nullopt;
    }
    // The file may grow while it is read: stop one byte past the limit.
    std::string text;
    std::array<char, 65536> buffer{};
    while (true) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        // A signal cut the read short before any data arrived; trying again loses nothing.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) {
            return text;
        }
        // Tested before appending, so the text never outgrows the limit. With maxBytes 10 and 8
        // bytes held, 2 more pass and 3 more fail.
        if (static_cast<int64_t>(text.size()) + got > maxBytes) {
            error = tooLarge;
            return std::nullopt;
        }
        text.append(buffer.data(), static_cast<size_t>(got));
    }
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    for (const char c : path) {
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" start becomes 2, the path's size, and the
    // empty last piece is refused, as is the one inside "a//b".
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view piece = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (piece.empty() || piece == "." || piece == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

std::string JoinPath(std::string_view folder, std::string_view relative) {
    std::string joined(folder);
    // An empty folder adds no slash, so "data" stays relative instead of becoming "/data".
    if (!joined.empty() && joined.back() != '/') {
        joined += '/';
    }
    joined += relative;
    return joined;
}

std::string FindDataFolder() {
    // A non-empty value wins as it stands, with no look at the disk; an empty one counts as unset.
    if (const char* fromEnvironment = std::getenv("TINTROVE_DATA");
        fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    const std::string executable = ExecutableFolder();
    for (const std::string& candidate :
         {JoinPath(executable, "data"), JoinPath(executable, "../data")}) {
        // Without the emptiness test an unknown executable folder would turn the candidates into
        // "data" and "../data", resolved against the working directory.
        if (!executable.empty() && IsFolder(JoinPath(candidate, "Levels"))) {
            return candidate;
        }
    }
#ifdef TINTROVE_SOURCE_DATA
    if (IsFolder(TINTROVE_SOURCE_DATA)) {
        return TINTROVE_SOURCE_DATA;
    }
#endif
    return {};
}

} // namespace tintrove
