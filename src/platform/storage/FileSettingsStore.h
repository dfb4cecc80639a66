// Settings kept in one text file, saved whole after every change so that a
// kill or crash at any moment leaves either the old file or the new one. A
// damaged file is repaired or moved aside and reported, never overwritten.
#pragma once

#include "platform/storage/OwnerLock.h"
#include "platform/storage/SettingsFileSystem.h"
#include "platform/storage/SettingsValuesStore.h"

#include <chrono>
#include <string>
#include <sys/types.h>

namespace tintrove {

struct ParsedSettingsText;

// The file holds the settings text (platform/storage/SettingsText.h). A save
// writes `<path>.tmp`, flushes it to the disk, renames it over `<path>` and
// flushes the folder, so the rename is the single moment the new values take
// over.
//
// One process owns the file at a time: Open takes an advisory lock on
// `<path>.lock` and keeps it until the store is destroyed. A store that finds
// the file owned by another process reads it but never writes it, and says so,
// so two games on one folder never undo each other's progress; sharing by
// merging would still lose updates, since a change is a read in memory followed
// by a write (two launches would count one). Tools run side by side on one file
// wait for their turn instead (Open's wait), so each one's changes count.
class FileSettingsStore final : public SettingsValuesStore {
public:
    // Far beyond any real settings file; a bigger one is damage, and reading it
    // whole could exhaust memory. A save that would be bigger is refused, so
    // the store never writes what it would not read back.
    static constexpr off_t MaxFileBytes = off_t{16} * 1024 * 1024;

    enum class OpenStatus {
        Loaded,     // the file was read whole
        CreatedNew, // there was no file yet; the first change creates it
        // Some lines were damaged: they were left out and every other line
        // loaded; the original was copied to MovedAsidePath and the file
        // rewritten without them.
        RepairedDamagedLines,
        // The file as a whole was no settings text: moved to MovedAsidePath;
        // starting empty.
        RecoveredFromCorrupt,
        // The file could not be read, or its damage could not be kept aside:
        // what could be read is kept in memory and the file is never written.
        Unreadable,
        // Another process owns the file: its values are read (good lines
        // only), changes stay in memory, and the file is never written.
        InUse,
    };

    struct OpenResult {
        OpenStatus Status = OpenStatus::Unreadable;
        // Names the file and says what happened and, when something went
        // wrong, which lines or what else and why.
        std::string Message;
        // `<path>.corrupt-<UTC time>` when the original file was kept aside.
        std::string MovedAsidePath;
        // The message reports something the player should hear of: false only
        // for a clean load or a first start. A folder or lock that cannot be
        // had yet is no problem of the open's: every save tries again, and the
        // first that fails says why.
        bool Problem = true;
    };

    // `files` makes the save's file-system calls; it must outlive the store.
    explicit FileSettingsStore(std::string path,
                               SettingsFileSystem& files = PosixSettingsFileSystem::Shared());
    FileSettingsStore(const FileSettingsStore&) = delete;
    FileSettingsStore& operator=(const FileSettingsStore&) = delete;

    // Takes ownership of the file, waiting up to `waitForOwner` while another
    // process holds it, then reads it, replacing every value in memory. Until
    // Open has found the file readable (or absent) and owned, nothing is
    // written, so a change made before it cannot overwrite progress the store
    // has not seen. Creates the file's folder when missing and, as the owner,
    // removes a `<path>.tmp` left by an interrupted save.
    OpenResult Open(std::chrono::milliseconds waitForOwner = std::chrono::milliseconds(0));

    const std::string& Path() const { return FilePath; }
    // False before Open, after an open that found the file unreadable and
    // while another process owns the file.
    bool CanWrite() const { return Writable; }
    // True while the values in memory differ from the file, after a failed save
    // or while the store cannot write. The next successful save catches up.
    bool HasUnsavedChanges() const { return Unsaved; }

private:
    // Makes the folder and takes the lock. Empty when this store owns the file
    // or another process does (OtherOwner then names it), otherwise why it
    // cannot own the file now.
    std::string TakeOwnership(std::chrono::milliseconds wait);
    OpenResult MoveCorruptFileAside(const std::string& reason, const std::string& writeProblem);
    OpenResult RepairDamagedLines(const ParsedSettingsText& parsed, const std::string& text,
                                  const std::string& writeProblem);
    std::string DamagedLinesText(const ParsedSettingsText& parsed) const;

    // Saves when the values changed, or when an earlier save is still owed.
    void AfterChange(bool changed) override;
    void Save();
    // What every save of a store that does not write says.
    std::string NotWritableError() const;
    // Empty when the lock is held or was just taken, otherwise why the save
    // cannot go on. Retried at each save when the folder refused it at Open.
    std::string EnsureOwner();
    // Empty on success, otherwise which step failed and why; `renamed` once the
    // new file has taken the old one's place.
    std::string WriteAtomically(const std::string& text, bool& renamed);
    // Writes a new file that must not exist yet, flushed to the disk.
    std::string WriteNewFile(const std::string& path, const std::string& text);
    std::string WriteAll(int fd, const std::string& path, const std::string& text);

    std::string FilePath;
    SettingsFileSystem& Files;
    OwnerLock Lock;
    // Who owns the file when another process does, for the save's message.
    std::string OtherOwner;
    bool Opened = false;
    bool Writable = false;
    bool Unsaved = false;
};

} // namespace tintrove
