// Opening, checking and writing through the settings item; the text itself is
// the settings text every store shares.
#include "frontends/web/BrowserSettingsStore.h"

#include "platform/storage/SettingsText.h"

#include <ctime>

namespace tintrove {

namespace {

// Starts with its own separator because it is joined to the end of other messages.
constexpr const char* KeptInMemory = "; progress is kept only while this page stays open";

} // namespace

// Builds the key from the UTC time and takes the first one that holds no item. The stamp counts
// whole seconds, so a second copy within the same second gets "-2" at the end, the next "-3", and
// no earlier copy is overwritten.
std::string BrowserSettingsStore::FreeAsideKey() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // This text stays in the key when the time cannot be converted.
    char stamp[32] = "unknown-time";
    if (::gmtime_r(&now, &utc) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    }
    const std::string base = std::string(ItemKey) + ".corrupt-" + stamp;
    std::string key = base;
    std::string text;
    std::string error;
    for (int n = 2; Storage.Read(key, text, error) == BrowserStorage::ReadStatus::Found; ++n) {
        key = base + "-" + std::to_string(n);
    }
    return key;
}

BrowserSettingsStore::OpenResult BrowserSettingsStore::Open() {
    // Everything starts afresh, so opening again carries nothing over. Writable stays false until
    // a branch below has shown that the item may be overwritten.
    Values.Clear();
    Opened = true;
    Writable = false;
    Unsaved = false;
    Error.clear();

    OpenResult result;
    std::string text;
    std::string why;
    switch (Storage.Read(ItemKey, text, why)) {
    case BrowserStorage::ReadStatus::Missing:
        Writable = true;
        result.Status = OpenStatus::CreatedNew;
        result.Message = "no saved settings in this browser yet; starting with defaults";
        return result;
    case BrowserStorage::ReadStatus::Failed:
        // The status keeps its default, Unavailable, and Writable stays false, so later changes
        // live in memory only.
        result.Message = "this browser's storage cannot be used (" + why + ")" + KeptInMemory;
        return result;
    case BrowserStorage::ReadStatus::Found:
        break;
    }

    const ParsedSettingsText parsed = ParseSettingsText(text);
    if (parsed.IsClean()) {
        Values.Replace(parsed.Entries);
        Writable = true;
        result.Status = OpenStatus::Loaded;
        result.Message = "loaded " + std::to_string(Values.All().size()) + " settings";
        return result;
    }

    // The original is copied aside before the item may be overwritten, so
    // whatever it still holds can be recovered by hand.
    const bool whole = !parsed.Unusable.empty();
    const std::string damage =
        whole ? "the saved settings are damaged (" + parsed.Unusable + ")"
              : "the saved settings had damaged lines (" + parsed.DroppedLinesText() + ")";
    Values.Replace(parsed.Entries); // nothing at all when the text is unusable as a whole
    const std::string aside = FreeAsideKey();
    // Returning here leaves Writable false, which keeps the only copy of the damaged text from
    // being replaced by a later save.
    if (const std::string failure = Storage.Write(aside, text); !failure.empty()) {
        result.Message = damage + " and cannot be kept aside (" + failure +
                         "), so they are left as they are" + KeptInMemory;
        return result;
    }
    Writable = true;
    result.MovedAsideKey = aside;
    if (whole) {
        // Gone once kept aside, so a reload before the next save does not
        // keep a second copy of it.
        Storage.Remove(ItemKey);
        result.Status = OpenStatus::RecoveredFromCorrupt;
        result.Message = damage + "; kept them as " + aside + " and started with defaults";
        return result;
    }
    result.Status = OpenStatus::RepairedDamagedLines;
    result.Message = damage + "; left those out, kept the other " +
                     std::to_string(Values.All().size()) + " settings, and kept the original as " +
                     aside;
    // Writes the repaired text at once rather than at the next change. It needs Writable, set
    // above, and reports through Error, which was cleared at the start, so any text there comes
    // from this save.
    Save();
    if (!Error.empty()) {
        result.Message += "; " + Error;
    }
    return result;
}

void BrowserSettingsStore::AfterChange(bool changed) {
    // An owed save is tried again even when the new value equals the old one, so storage that has
    // room again catches up.
    if (changed || Unsaved) {
        Save();
    }
}

void BrowserSettingsStore::Save() {
    // Nothing reaches the storage before Open has allowed it; the change is only marked as owed.
    if (!Writable) {
        Unsaved = true;
        Error = std::string("settings not saved: ") +
                (Opened ? "this browser's storage could not be used when the game started"
                        : "the store has not been opened yet") +
                "; the change is kept in memory";
        return;
    }
    // The whole set is written each time, so one success also covers every change that failed to
    // save before it.
    const std::string failure = Storage.Write(ItemKey, SerializeSettingsText(Values.All()));
    Unsaved = !failure.empty();
    Error = failure.empty() ? std::string()
                            : "settings not saved to this browser's storage (" + failure +
                                  "); the values are kept in memory and saved with the next change";
}

} // namespace tintrove
