// Owning, reading, repairing and atomically rewriting the settings file.
#include "platform/storage/FileSettingsStore.h"

#include "platform/storage/SettingsText.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tintrove {

namespace {

constexpr const char* KeptInMemory =
    "; settings are kept in memory only and the file is never written";

std::string ErrnoText(int err) {
    return std::generic_category().message(err);
}

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

enum class ReadOutcome { Read, Missing, Failed };

// Reads the whole file, or gives the reason it cannot be read. A file too big
// to be settings reads as empty text with the reason in `tooBig`, so the
// caller moves it aside intact.
ReadOutcome ReadWholeFile(const std::string& path, std::string& text, std::string& why,
                          std::string& tooBig) {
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
    } else if (info.st_size > FileSettingsStore::MaxFileBytes) {
        tooBig = "it is " + std::to_string(info.st_size) + " bytes, far too big for settings";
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

std::string CountOfSettings(size_t count) {
    return std::to_string(count) + (count == 1 ? " setting" : " settings");
}

} // namespace

// Touches nothing on disk. Writable starts false, so changes made before Open stay in memory and
// Save reports them as unsaved.
FileSettingsStore::FileSettingsStore(std::string path, SettingsFileSystem& files)
    : FilePath(std::move(path)), Files(files) {}

FileSettingsStore::OpenResult FileSettingsStore::Open(std::chrono::milliseconds waitForOwner) {
    Values.Clear();
    Lock.Release();
    Opened = true;
    Writable = false;
    Unsaved = false;
    Error.clear();
    ToldError.clear();
    ChangeWritten = false;
    OtherOwner.clear();

    OpenResult result;
    if (FilePath.empty()) {
        result.Message = std::string("no settings file path was given") + KeptInMemory;
        return result;
    }
    const std::string file = "settings file " + FilePath;
    const std::string writeProblem = TakeOwnership(waitForOwner);

    std::string text;
    std::string why;
    std::string tooBig;
    const ReadOutcome read = ReadWholeFile(FilePath, text, why, tooBig);
    if (read == ReadOutcome::Failed) {
        result.Message = "cannot read " + file + ": " + why + KeptInMemory;
        ToldError = NotWritableError();
        return result;
    }
    ParsedSettingsText parsed;
    if (read == ReadOutcome::Read) {
        parsed = ParseSettingsText(text);
        if (!tooBig.empty()) {
            parsed = {};
            parsed.Unusable = tooBig;
        }
        // Damaged lines or not, the good ones are worth keeping, in memory at least.
        Values.Replace(std::move(parsed.Entries));
    }

    if (!OtherOwner.empty()) {
        result.Status = OpenStatus::InUse;
        result.Message = file + " is in use by " + OtherOwner +
                         "; this one reads it but keeps its own changes in memory and never "
                         "writes it";
        if (!parsed.Unusable.empty()) {
            result.Message +=
                "; it is corrupt (" + parsed.Unusable + "), so nothing of it was read";
        } else if (parsed.DroppedLineCount > 0) {
            result.Message += "; " + DamagedLinesText(parsed);
        }
        // Said here once: the saves this store refuses are no news.
        ToldError = NotWritableError();
        return result;
    }
    if (!parsed.IsClean()) {
        return parsed.Unusable.empty() ? RepairDamagedLines(parsed, text, writeProblem)
                                       : MoveCorruptFileAside(parsed.Unusable, writeProblem);
    }
    Writable = true;
    result.Status = read == ReadOutcome::Missing ? OpenStatus::CreatedNew : OpenStatus::Loaded;
    result.Message = read == ReadOutcome::Missing
                         ? "no " + file + " yet; starting with defaults"
                         : "loaded " + CountOfSettings(Values.All().size()) + " from " + FilePath;
    // A folder or lock that cannot be had now is tried again at every save,
    // and each save says how it went, so nothing is foretold here.
    result.Problem = false;
    return result;
}

std::string FileSettingsStore::TakeOwnership(std::chrono::milliseconds wait) {
    std::error_code folderError;
    std::filesystem::create_directories(FolderOf(FilePath), folderError);
    if (folderError) {
        return "its folder " + FolderOf(FilePath) + " cannot be created (" + folderError.message() +
               ")";
    }
    std::string why;
    switch (Lock.Acquire(FilePath + ".lock", wait, why)) {
    case OwnerLock::Outcome::Held:
        // A temporary file means a save was interrupted before its rename, so
        // the store file itself still holds the last complete save.
        Files.Remove(FilePath + ".tmp");
        return {};
    case OwnerLock::Outcome::HeldByOther:
        OtherOwner = why;
        return {};
    case OwnerLock::Outcome::Failed:
        break;
    }
    return why;
}

// Counts what is in Values, so it must run after Open has put the good lines there. With 3 lines
// kept it ends in `kept the other 3 settings`.
std::string FileSettingsStore::DamagedLinesText(const ParsedSettingsText& parsed) const {
    return "left out its damaged lines (" + parsed.DroppedLinesText() + ") and kept the other " +
           CountOfSettings(Values.All().size());
}

FileSettingsStore::OpenResult
FileSettingsStore::MoveCorruptFileAside(const std::string& reason,
                                        const std::string& writeProblem) {
    OpenResult result;
    const std::string corrupt = "settings file " + FilePath + " is corrupt (" + reason + ")";
    if (!writeProblem.empty()) {
        result.Message = corrupt + " and cannot be moved aside: " + writeProblem + KeptInMemory;
        ToldError = NotWritableError();
        return result;
    }
    const std::string aside = FreeAsideName(FilePath);
    if (const int err = Files.Rename(FilePath, aside); err != 0) {
        result.Message = corrupt + " and cannot be moved aside to " + aside + " (" +
                         ErrnoText(err) + ")" + KeptInMemory;
        ToldError = NotWritableError();
        return result;
    }
    Writable = true;
    result.Status = OpenStatus::RecoveredFromCorrupt;
    result.MovedAsidePath = aside;
    result.Message = corrupt + "; moved it to " + aside + " and started with defaults";
    return result;
}

// The original is copied aside before the file is rewritten without the
// damaged lines, so a kill in between leaves both, and nothing is lost.
FileSettingsStore::OpenResult
FileSettingsStore::RepairDamagedLines(const ParsedSettingsText& parsed, const std::string& text,
                                      const std::string& writeProblem) {
    OpenResult result;
    const std::string damaged = "settings file " + FilePath + ": " + DamagedLinesText(parsed);
    const std::string aside = FreeAsideName(FilePath);
    const std::string failed = writeProblem.empty() ? WriteNewFile(aside, text) : writeProblem;
    if (!failed.empty()) {
        result.Message = damaged + ", but cannot keep the original aside: " + failed + KeptInMemory;
        ToldError = NotWritableError();
        return result;
    }
    Writable = true;
    result.Status = OpenStatus::RepairedDamagedLines;
    result.MovedAsidePath = aside;
    result.Message = damaged + "; the original is kept at " + aside;
    Save();
    if (!Error.empty()) {
        result.Message += "; " + Error;
        ToldError = Error;
    }
    return result;
}

void FileSettingsStore::AfterChange(bool changed) {
    if (changed || Unsaved) {
        Save();
    }
}

std::string FileSettingsStore::NotWritableError() const {
    std::string why = "could not be read when opened, so it is never written";
    if (!Opened) {
        why = "has not been opened yet";
    } else if (!OtherOwner.empty()) {
        why = "is in use by " + OtherOwner + ", so this one never writes it";
    }
    return "settings not saved: the file \"" + FilePath + "\" " + why;
}

void FileSettingsStore::Save() {
    if (!Writable) {
        Unsaved = true;
        Error = NotWritableError();
        return;
    }
    std::string failure = EnsureOwner();
    const std::string text = failure.empty() ? SerializeSettingsText(Values.All()) : std::string();
    if (failure.empty() && text.size() > static_cast<size_t>(MaxFileBytes)) {
        // Written, it would be refused as damage at the next start and moved
        // aside: all progress lost. The last save stays as it is instead.
        failure = "they have grown past the " + std::to_string(MaxFileBytes) +
                  " bytes a settings file may hold, so the file keeps its last save";
    }
    bool renamed = false;
    if (failure.empty()) {
        failure = WriteAtomically(text, renamed);
    }
    Unsaved = !failure.empty();
    ChangeWritten = renamed && Unsaved;
    if (!Unsaved) {
        Error.clear();
    } else if (ChangeWritten) {
        Error = "settings written to " + FilePath + ", but " + failure +
                ", so a power cut could still undo the change";
    } else {
        Error = "settings not saved to " + FilePath + ": " + failure;
    }
}

std::string FileSettingsStore::EnsureOwner() {
    if (Lock.IsHeld()) {
        return {};
    }
    std::string why;
    // Uses a zero wait so that a change never stalls the caller while another process holds the
    // lock.
    switch (Lock.Acquire(FilePath + ".lock", std::chrono::milliseconds(0), why)) {
    case OwnerLock::Outcome::Held:
        return {};
    case OwnerLock::Outcome::HeldByOther:
        // Another process took the file while this one could not: it is theirs.
        OtherOwner = why;
        // From here on Save refuses before trying the lock again; only a new Open can make the
        // store writable.
        Writable = false;
        return "it is now in use by " + why + ", so this one never writes it";
    case OwnerLock::Outcome::Failed:
        break;
    }
    return why;
}

// Handles short writes by sending the remainder: of 100 bytes with 60 taken, the next call gets
// the 40 from offset 60. EINTR repeats the same part. Empty text writes nothing and succeeds.
std::string FileSettingsStore::WriteAll(int fd, const std::string& path, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        size_t written = 0;
        const int err = Files.Write(fd, std::string_view(text).substr(done), written);
        if (err == EINTR) {
            continue;
        }
        // A call that reports success with no bytes could loop forever, so it is treated as an I/O
        // error.
        if (err != 0 || written == 0) {
            return "cannot write " + path + " (" + ErrnoText(err != 0 ? err : EIO) + ")";
        }
        done += written;
    }
    return {};
}

std::string FileSettingsStore::WriteNewFile(const std::string& path, const std::string& text) {
    int fd = -1;
    if (const int err = Files.Create(path, true, fd); err != 0) {
        return "cannot create " + path + " (" + ErrnoText(err) + ")";
    }
    std::string why = WriteAll(fd, path, text);
    // Flushing is skipped after a failed write, while closing below runs in either case so the
    // descriptor is not leaked; `why` keeps the first failure.
    if (const int err = why.empty() ? Files.Sync(fd) : 0; err != 0) {
        why = "cannot flush " + path + " to the disk (" + ErrnoText(err) + ")";
    }
    // Delayed write errors can surface only at close.
    if (const int err = Files.Close(fd); err != 0 && why.empty()) {
        why = "cannot close " + path + " (" + ErrnoText(err) + ")";
    }
    // A partial file must not stay behind, where it could pass for a full copy of the original.
    if (!why.empty()) {
        Files.Remove(path);
    }
    return why;
}

std::string FileSettingsStore::WriteAtomically(const std::string& text, bool& renamed) {
    const std::string tempPath = FilePath + ".tmp";
    // Left by a failed save; a new file is made each time so a stale one's
    // permissions or size never carry over.
    Files.Remove(tempPath);
    if (std::string why = WriteNewFile(tempPath, text); !why.empty()) {
        return why;
    }
    if (const int err = Files.Rename(tempPath, FilePath); err != 0) {
        Files.Remove(tempPath);
        return "cannot rename " + tempPath + " over it (" + ErrnoText(err) + ")";
    }
    renamed = true;
    // The rename is durable only once the folder entry itself is on disk.
    const std::string folder = FolderOf(FilePath);
    if (const int err = Files.SyncFolder(folder); err != 0) {
        return "cannot flush folder " + folder + " to the disk (" + ErrnoText(err) + ")";
    }
    return {};
}

} // namespace tintrove
