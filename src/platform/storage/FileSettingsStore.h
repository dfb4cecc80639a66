// Settings kept in one text file, saved whole after every change so that a
// kill or crash at any moment leaves either the old file or the new one.
// A damaged file is moved aside and reported, never overwritten.
#pragma once

#include "platform/storage/SettingsStore.h"
#include "platform/storage/SettingsValues.h"

#include <functional>
#include <string>
#include <string_view>

namespace tintrove {

// The file is plain text, one entry per line, every line ending in '\n':
//
//     tintrove-settings 1
//     int Coins 120
//     float MusicVolume 0.8
//
// The first line names the format and its version. Each entry is its kind
// (`int` or `float`), the key and the value, separated by single spaces,
// with the keys in byte order so the same values always give the same file.
// Ints are decimal; floats are the shortest decimal text that reads back to
// the very same float (`inf`, `-inf` and `nan` included), independent of the
// locale. Anything else - another first line, an unknown kind, a value that
// does not read whole, a repeated key, a last line without its line end - makes
// the file corrupt.
//
// A save writes `<path>.tmp`, flushes it to the disk, renames it over `<path>`
// and flushes the folder, so the rename is the single moment the new values
// take over. One process at a time may own a settings file.
class FileSettingsStore final : public SettingsStore {
public:
    enum class OpenStatus {
        Loaded,               // the file was read
        CreatedNew,           // there was no file yet; the first change creates it
        RecoveredFromCorrupt, // the file was moved to MovedAsidePath; starting empty
        Unreadable,           // the file could not be read; kept in memory, never written
    };

    struct OpenResult {
        OpenStatus Status = OpenStatus::Unreadable;
        // Names the file and, when something went wrong, the reason.
        std::string Message;
        // `<path>.corrupt-<UTC time>` when a corrupt file was moved aside.
        std::string MovedAsidePath;
    };

    // The file's text and the values it holds, as Open reads it and a save
    // writes it. ParseText is false, with the reason in `why`, for a text
    // Open would move aside.
    static bool ParseText(std::string_view text, SettingsValues::Map& entries, std::string& why);
    static std::string SerializeText(const SettingsValues::Map& entries);

    explicit FileSettingsStore(std::string path);
    FileSettingsStore(const FileSettingsStore&) = delete;
    FileSettingsStore& operator=(const FileSettingsStore&) = delete;

    // Reads the file, replacing every value in memory. Until Open has found the
    // file readable (or absent) nothing is written, so a change made before it
    // cannot overwrite progress the store has not seen. Creates the file's
    // folder when missing and removes a `<path>.tmp` left by an interrupted save.
    OpenResult Open();

    const std::string& Path() const { return FilePath; }
    // False before Open and after an open that found the file unreadable.
    bool CanWrite() const { return Writable; }
    // True while the values in memory differ from the file, after a failed save
    // or while the store cannot write. The next successful save catches up.
    bool HasUnsavedChanges() const { return Unsaved; }

    bool HasKey(const std::string& key) const override { return Values.Has(key); }
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    const std::string& LastError() const override { return Error; }

    // Called during a save after the temporary file is on disk and before it is
    // renamed over the store file. Tests use it to die at that moment.
    void SetBeforeRenameHook(std::function<void()> hook) { BeforeRename = std::move(hook); }

private:
    void Store(const std::string& key, SettingsValues::Value value);
    // Saves when the values changed, or when an earlier save is still owed.
    void AfterChange(bool changed);
    void Save();
    // Empty on success, otherwise which step failed and why.
    std::string WriteAtomically(const std::string& text);

    std::string FilePath;
    SettingsValues Values;
    std::string Error;
    std::function<void()> BeforeRename;
    bool Opened = false;
    bool Writable = false;
    bool Unsaved = false;
};

} // namespace tintrove
