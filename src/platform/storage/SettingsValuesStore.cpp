// The settings store's reads and writes over the shared map.
#include "platform/storage/SettingsValuesStore.h"

namespace tintrove {

int32_t SettingsValuesStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return Values.GetInt(key, defaultValue);
}

float SettingsValuesStore::GetFloat(const std::string& key, float defaultValue) const {
    return Values.GetFloat(key, defaultValue);
}

void SettingsValuesStore::SetInt(const std::string& key, int32_t value) {
    Store(key, value);
}

void SettingsValuesStore::SetFloat(const std::string& key, float value) {
    Store(key, value);
}

void SettingsValuesStore::SetInts(const std::vector<std::pair<std::string, int32_t>>& values) {
    Report([&] {
        Error.clear();
        // Checks the whole list before the first Set, because a bad key found midway would leave
        // the earlier pairs already changed.
        for (const auto& [key, value] : values) {
            if (Error = SettingsValues::CheckKey(key); !Error.empty()) {
                return;
            }
        }
        bool changed = false;
        for (const auto& [key, value] : values) {
            // Set stands on the left of || so that it still runs once `changed` is true; the other
            // order would skip every pair after the first change.
            changed = Values.Set(key, value) || changed;
        }
        AfterChange(changed);
    });
}

// The order matters: ChangeWritten is cleared first because AfterChange may set it, and Error is
// compared with ToldError before replacing it. The same failure twice in a row gives news, then no
// news; a success between them empties ToldError, so the failure is news again.
template <typename Change> void SettingsValuesStore::Report(Change change) {
    ChangeWritten = false;
    change();
    ErrorIsNew = !Error.empty() && Error != ToldError;
    ToldError = Error;
}

void SettingsValuesStore::DeleteKey(const std::string& key) {
    Report([&] {
        Error = SettingsValues::CheckKey(key);
        if (Error.empty()) {
            // Erasing an absent key is no error: AfterChange still runs, with false.
            AfterChange(Values.Erase(key));
        }
    });
}

void SettingsValuesStore::DeleteKeys(const std::vector<std::string>& keys) {
    Report([&] {
        Error.clear();
        for (const std::string& key : keys) {
            if (Error = SettingsValues::CheckKey(key); !Error.empty()) {
                return;
            }
        }
        bool changed = false;
        for (const std::string& key : keys) {
            changed = Values.Erase(key) || changed;
        }
        AfterChange(changed);
    });
}

void SettingsValuesStore::DeleteAll() {
    Report([&] {
        Error.clear();
        AfterChange(Values.Clear());
    });
}

void SettingsValuesStore::Store(const std::string& key, SettingsValues::Value value) {
    Report([&] {
        Error = SettingsValues::CheckKey(key);
        if (Error.empty()) {
            AfterChange(Values.Set(key, value));
        }
    });
}

std::vector<std::string> SettingsValuesStore::KeysStartingWith(std::string_view prefix) const {
    std::vector<std::string> keys;
    const SettingsValues::Map& all = Values.All();
    // Keys sharing a prefix lie together in the sorted map, so the walk starts at the first
    // possible match and stops at the first mismatch. An empty prefix returns every key.
    for (auto it = all.lower_bound(prefix); it != all.end() && it->first.starts_with(prefix);
         ++it) {
        keys.push_back(it->first);
    }
    return keys;
}

} // namespace tintrove
