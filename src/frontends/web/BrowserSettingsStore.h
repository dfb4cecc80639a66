// Settings kept in the browser's storage as one item holding the whole
// settings text, written again at every change: the browser replaces an item
// whole, so a tab closed or killed at any moment leaves the old text or the
// new one, never a torn one. A damaged item is read as the desktop's file is:
// kept aside whole and reported, its damaged lines left out (or all of it,
// when it is no settings text at all) and every good line kept.
#pragma once

#include "platform/storage/SettingsValuesStore.h"

#include <string>

namespace tintrove {

// The page's key-value storage (localStorage in a browser).
class BrowserStorage {
public:
    enum class ReadStatus { Found, Missing, Failed };

    virtual ~BrowserStorage() = default;
    // Failed with `error` set when the browser refuses the storage.
    virtual ReadStatus Read(const std::string& key, std::string& text, std::string& error) = 0;
    // Each returns "" on success, otherwise the browser's reason (full, refused).
    virtual std::string Write(const std::string& key, const std::string& text) = 0;
    virtual std::string Remove(const std::string& key) = 0;
};

class BrowserSettingsStore final : public SettingsValuesStore {
public:
    static constexpr const char* ItemKey = "tintrove-settings";

    enum class OpenStatus {
        Loaded,     // the item was read whole
        CreatedNew, // there was none yet; the first change writes it
        // Some lines were damaged: they were left out and every other line
        // loaded; the original went to MovedAsideKey and the item was
        // written again without them.
        RepairedDamagedLines,
        // The item as a whole was no settings text: it went to MovedAsideKey;
        // starting empty.
        RecoveredFromCorrupt,
        // No storage, or the damage could not be kept aside: what could be
        // read is kept in memory, and the item is never written.
        Unavailable,
    };

    struct OpenResult {
        OpenStatus Status = OpenStatus::Unavailable;
        std::string Message;
        // `tintrove-settings.corrupt-<UTC time>` when the original was kept aside.
        std::string MovedAsideKey;
    };

    explicit BrowserSettingsStore(BrowserStorage& storage) : Storage(storage) {}
    BrowserSettingsStore(const BrowserSettingsStore&) = delete;
    BrowserSettingsStore& operator=(const BrowserSettingsStore&) = delete;

    // Reads the item, replacing every value in memory. Nothing is written
    // before it has found the item readable or absent.
    OpenResult Open();

    bool CanWrite() const { return Writable; }
    // The values in memory differ from the stored item (storage full, or
    // refused); the next successful write catches up.
    bool HasUnsavedChanges() const { return Unsaved; }

private:
    // Saves when the values changed, or when an earlier save is still owed.
    void AfterChange(bool changed) override;
    void Save();
    std::string FreeAsideKey();

    BrowserStorage& Storage;
    bool Opened = false;
    bool Writable = false;
    bool Unsaved = false;
};

} // namespace tintrove
