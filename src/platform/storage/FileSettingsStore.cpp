// Reading, checking and atomically rewriting the settings file with POSIX calls.
#include "platform/storage/FileSettingsStore.h"

#include <cerrno>
#include <charconv>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tintrove {

namespace {

constexpr std::string_view HeaderLine = "tintrove-settings 1";
// Far beyond any real settings file; a bigger one is damage, and reading it
// whole could exhaust memory.
constexpr off_t MaxFileBytes = 16 * 1024 * 1024;

std::string ErrnoText(int err) {
    return std::generic_category().message(err);
}

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// The line as it appears in the file, shortened and with bytes that would
// garble a message escaped.
std::string QuoteLine(std::string_view line) {
    constexpr size_t MaxShown = 60;
    const bool cut = line.size() > MaxShown;
    std::string quoted = SettingsValues::QuoteKey(line.substr(0, MaxShown));
    if (cut) {
        quoted.insert(quoted.size() - 1, "...");
    }
    return quoted;
}

std::string Serialize(const SettingsValues::Map& entries) {
    std::string text(HeaderLine);
    text += '\n';
    for (const auto& [key, value] : entries) {
        char number[64];
        std::to_chars_result written{};
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            text += "int ";
            written = std::to_chars(number, number + sizeof number, *i);
        } else {
            text += "float ";
            written = std::to_chars(number, number + sizeof number, std::get<float>(value));
        }
        text += key;
        text += ' ';
        text.append(number, written.ptr);
        text += '\n';
    }
    return text;
}

template <typename T> bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Fills `entries` from the file text, or says which line is wrong.
bool Parse(std::string_view text, SettingsValues::Map& entries, std::string& why) {
    if (text.empty()) {
        why = "the file is empty";
        return false;
    }
    size_t lineEnd = text.find('\n');
    if (text.substr(0, lineEnd) != HeaderLine) {
        why = "the first line is not \"" + std::string(HeaderLine) + "\"";
        return false;
    }
    if (lineEnd == std::string_view::npos) {
        why = "the first line has no line end, so the file was cut short";
        return false;
    }
    size_t pos = lineEnd + 1;
    for (int lineNumber = 2; pos < text.size(); ++lineNumber) {
        lineEnd = text.find('\n', pos);
        const std::string_view line = text.substr(pos, lineEnd - pos);
        const std::string where = "line " + std::to_string(lineNumber) + " " + QuoteLine(line);
        if (lineEnd == std::string_view::npos) {
            why = where + " has no line end, so the file was cut short";
            return false;
        }
        pos = lineEnd + 1;

        const size_t kindEnd = line.find(' ');
        const size_t keyEnd =
            kindEnd == std::string_view::npos ? kindEnd : line.find(' ', kindEnd + 1);
        if (keyEnd == std::string_view::npos) {
            why = where + " is not \"KIND KEY VALUE\"";
            return false;
        }
        const std::string_view kind = line.substr(0, kindEnd);
        const std::string_view key = line.substr(kindEnd + 1, keyEnd - kindEnd - 1);
        const std::string_view number = line.substr(keyEnd + 1);
        if (const std::string keyProblem = SettingsValues::CheckKey(key); !keyProblem.empty()) {
            why = where + ": " + keyProblem;
            return false;
        }
        SettingsValues::Value value;
        if (kind == "int") {
            int32_t i = 0;
            if (!ParseWhole(number, i)) {
                why = where + " does not hold a whole number that fits an int";
                return false;
            }
            value = i;
        } else if (kind == "float") {
            float f = 0.0f;
            if (!ParseWhole(number, f)) {
                why = where + " does not hold a number that fits a float";
                return false;
            }
            value = f;
        } else {
            why = where + " has kind " + QuoteLine(kind) + ", not int or float";
            return false;
        }
        if (!entries.emplace(std::string(key), value).second) {
            why = where + " repeats the key " + SettingsValues::QuoteKey(key);
            return false;
        }
    }
    return true;
}

enum class ReadOutcome { Read, Missing, Failed };

// Reads the whole file, or gives the reason it cannot be read.
ReadOutcome ReadWholeFile(const std::string& path, std::string& text, std::string& why) {
    // Non-blocking so that a pipe put in the file's place cannot hang the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return ReadOutcome::Missing;
        }
        why = ErrnoText(errno);
        return ReadOutcome::Failed;
    }
    struct stat info {};
    ReadOutcome outcome = ReadOutcome::Read;
    if (::fstat(fd, &info) != 0) {
        why = ErrnoText(errno);
        outcome = ReadOutcome::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        why = "it is not a regular file";
        outcome = ReadOutcome::Failed;
    } else if (info.st_size > MaxFileBytes) {
        // Reported as corrupt by the caller, which moves it aside intact.
        text.clear();
        why = "it is " + std::to_string(info.st_size) + " bytes, far too big for settings";
        outcome = ReadOutcome::Read;
    } else {
        char buffer[8192];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got > 0) {
                text.append(buffer, static_cast<size_t>(got));
            } else if (got == 0) {
                break;
            } else if (errno != EINTR) {
                why = ErrnoText(errno);
                outcome = ReadOutcome::Failed;
                break;
            }
        }
    }
    ::close(fd);
    return outcome;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// `<path>.corrupt-20250101T120000Z`, with a counter when that name is taken so
// an earlier damaged file is never replaced.
std::string FreeAsideName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char stamp[32] = "unknown-time";
    if (::gmtime_r(&now, &utc) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    }
    const std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    for (int n = 2; Exists(name); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

bool WriteAll(int fd, const std::string& text, std::string& why) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            why = ErrnoText(errno);
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

} // namespace

bool FileSettingsStore::ParseText(std::string_view text, SettingsValues::Map& entries,
                                  std::string& why) {
    return Parse(text, entries, why);
}

std::string FileSettingsStore::SerializeText(const SettingsValues::Map& entries) {
    return Serialize(entries);
}

FileSettingsStore::FileSettingsStore(std::string path) : FilePath(std::move(path)) {}

FileSettingsStore::OpenResult FileSettingsStore::Open() {
    Values.Clear();
    Opened = true;
    Writable = false;
    Unsaved = false;
    Error.clear();

    OpenResult result;
    const std::string keptInMemory =
        "; settings are kept in memory only and the file is never written";
    if (FilePath.empty()) {
        result.Message = "no settings file path was given" + keptInMemory;
        return result;
    }

    // A temporary file means a save was interrupted before its rename, so the
    // store file itself still holds the last complete save.
    ::unlink((FilePath + ".tmp").c_str());

    std::string folderProblem;
    std::error_code folderError;
    std::filesystem::create_directories(FolderOf(FilePath), folderError);
    if (folderError) {
        folderProblem = "; its folder " + FolderOf(FilePath) + " cannot be created (" +
                        folderError.message() + "), so saving will fail";
    }

    std::string text;
    std::string why;
    const ReadOutcome read = ReadWholeFile(FilePath, text, why);
    if (read == ReadOutcome::Missing) {
        Writable = true;
        result.Status = OpenStatus::CreatedNew;
        result.Message =
            "no settings file at " + FilePath + " yet; starting with defaults" + folderProblem;
        return result;
    }
    if (read == ReadOutcome::Failed) {
        result.Message = "cannot read settings file " + FilePath + ": " + why + keptInMemory;
        return result;
    }

    SettingsValues::Map entries;
    if (why.empty() && Parse(text, entries, why)) {
        Values.Replace(std::move(entries));
        Writable = true;
        result.Status = OpenStatus::Loaded;
        result.Message =
            "loaded " + std::to_string(Values.All().size()) + " settings from " + FilePath;
        return result;
    }

    const std::string aside = FreeAsideName(FilePath);
    if (::rename(FilePath.c_str(), aside.c_str()) != 0) {
        result.Message = "settings file " + FilePath + " is corrupt (" + why +
                         ") and cannot be moved aside to " + aside + " (" + ErrnoText(errno) + ")" +
                         keptInMemory;
        return result;
    }
    Writable = true;
    result.Status = OpenStatus::RecoveredFromCorrupt;
    result.MovedAsidePath = aside;
    result.Message = "settings file " + FilePath + " is corrupt (" + why + "); moved it to " +
                     aside + " and started with defaults";
    return result;
}

int32_t FileSettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return Values.GetInt(key, defaultValue);
}

float FileSettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return Values.GetFloat(key, defaultValue);
}

void FileSettingsStore::SetInt(const std::string& key, int32_t value) {
    Store(key, value);
}

void FileSettingsStore::SetFloat(const std::string& key, float value) {
    Store(key, value);
}

void FileSettingsStore::DeleteKey(const std::string& key) {
    Error = SettingsValues::CheckKey(key);
    if (Error.empty()) {
        AfterChange(Values.Erase(key));
    }
}

void FileSettingsStore::DeleteAll() {
    Error.clear();
    AfterChange(Values.Clear());
}

void FileSettingsStore::Store(const std::string& key, SettingsValues::Value value) {
    Error = SettingsValues::CheckKey(key);
    if (Error.empty()) {
        AfterChange(Values.Set(key, value));
    }
}

void FileSettingsStore::AfterChange(bool changed) {
    if (changed || Unsaved) {
        Save();
    }
}

void FileSettingsStore::Save() {
    if (!Writable) {
        Unsaved = true;
        Error = "settings not saved: the file \"" + FilePath + "\" " +
                (Opened ? "could not be read when opened, so it is never written"
                        : "has not been opened yet") +
                "; the change is kept in memory";
        return;
    }
    const std::string failure = WriteAtomically(Serialize(Values.All()));
    Unsaved = !failure.empty();
    Error = failure.empty() ? std::string()
                            : "settings not saved to " + FilePath + ": " + failure +
                                  "; the values are kept in memory and saved with the next change";
}

std::string FileSettingsStore::WriteAtomically(const std::string& text) {
    const std::string tempPath = FilePath + ".tmp";
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot create " + tempPath + " (" + ErrnoText(errno) + ")";
    }
    std::string why;
    if (!WriteAll(fd, text, why)) {
        why = "cannot write " + tempPath + " (" + why + ")";
    } else if (::fsync(fd) != 0) {
        why = "cannot flush " + tempPath + " to the disk (" + ErrnoText(errno) + ")";
    }
    // Delayed write errors can surface only at close.
    if (::close(fd) != 0 && why.empty()) {
        why = "cannot close " + tempPath + " (" + ErrnoText(errno) + ")";
    }
    if (!why.empty()) {
        ::unlink(tempPath.c_str());
        return why;
    }

    if (BeforeRename) {
        BeforeRename();
    }
    if (::rename(tempPath.c_str(), FilePath.c_str()) != 0) {
        why = "cannot rename " + tempPath + " over it (" + ErrnoText(errno) + ")";
        ::unlink(tempPath.c_str());
        return why;
    }

    // The rename is durable only once the folder entry itself is on disk.
    const std::string folder = FolderOf(FilePath);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        return "cannot open folder " + folder + " to flush it (" + ErrnoText(errno) + ")";
    }
    // Some file systems cannot flush a folder and say so with EINVAL; their
    // renames are as durable as they get.
    if (::fsync(dirFd) != 0 && errno != EINVAL) {
        why = "cannot flush folder " + folder + " (" + ErrnoText(errno) + ")";
    }
    ::close(dirFd);
    return why;
}

} // namespace tintrove
