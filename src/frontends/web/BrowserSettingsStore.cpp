// Opening, checking and writing through the settings item; the text itself is
// the settings text every store shares.
#include "frontends/web/BrowserSettingsStore.h"

#include "platform/storage/SettingsText.h"

#include <ctime>

namespace tintrove {

namespace {

constexpr const char* KeptInMemory = "; progress is kept only while this page stays open";

} // namespace

std::string BrowserSettingsStore::FreeAsideKey() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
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
        result.Message = "this browser's storage cannot be used (" + why + ")" + KeptInMemory;
        return result;
    case BrowserStorage::ReadStatus::Found:
        break;
    }

    SettingsValues::Map entries;
    if (ParseSettingsText(text, entries, why)) {
        Values.Replace(std::move(entries));
        Writable = true;
        result.Status = OpenStatus::Loaded;
        result.Message = "loaded " + std::to_string(Values.All().size()) + " settings";
        return result;
    }

    // The damaged text is copied aside before the item may be overwritten, so
    // whatever it still holds can be recovered by hand.
    const std::string aside = FreeAsideKey();
    if (const std::string failure = Storage.Write(aside, text); !failure.empty()) {
        result.Message = "the saved settings are damaged (" + why + ") and cannot be kept aside (" +
                         failure + "), so they are left as they are" + KeptInMemory;
        return result;
    }
    // Once kept aside the item goes, so a reload before the next save does not
    // keep a second copy of it.
    Storage.Remove(ItemKey);
    Writable = true;
    result.Status = OpenStatus::RecoveredFromCorrupt;
    result.MovedAsideKey = aside;
    result.Message = "the saved settings are damaged (" + why + "); kept them as " + aside +
                     " and started with defaults";
    return result;
}

int32_t BrowserSettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return Values.GetInt(key, defaultValue);
}

float BrowserSettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return Values.GetFloat(key, defaultValue);
}

void BrowserSettingsStore::SetInt(const std::string& key, int32_t value) {
    Store(key, value);
}

void BrowserSettingsStore::SetFloat(const std::string& key, float value) {
    Store(key, value);
}

void BrowserSettingsStore::DeleteKey(const std::string& key) {
    Error = SettingsValues::CheckKey(key);
    if (Error.empty()) {
        AfterChange(Values.Erase(key));
    }
}

void BrowserSettingsStore::DeleteAll() {
    Error.clear();
    AfterChange(Values.Clear());
}

void BrowserSettingsStore::Store(const std::string& key, SettingsValues::Value value) {
    Error = SettingsValues::CheckKey(key);
    if (Error.empty()) {
        AfterChange(Values.Set(key, value));
    }
}

void BrowserSettingsStore::AfterChange(bool changed) {
    if (!changed && !Unsaved) {
        return;
    }
    if (!Writable) {
        Unsaved = true;
        Error = std::string("settings not saved: ") +
                (Opened ? "this browser's storage could not be used when the game started"
                        : "the store has not been opened yet") +
                "; the change is kept in memory";
        return;
    }
    const std::string failure = Storage.Write(ItemKey, SerializeSettingsText(Values.All()));
    Unsaved = !failure.empty();
    Error = failure.empty() ? std::string()
                            : "settings not saved to this browser's storage (" + failure +
                                  "); the values are kept in memory and saved with the next change";
}

} // namespace tintrove
