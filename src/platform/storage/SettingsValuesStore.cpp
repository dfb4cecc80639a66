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
            AfterChange(Values.Erase(key));
        }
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

} // namespace tintrove
