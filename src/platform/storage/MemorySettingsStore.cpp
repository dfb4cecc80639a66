// In-memory settings: the shared map plus the refusal of bad keys.
#include "platform/storage/MemorySettingsStore.h"

namespace tintrove {

// Reads and changes go straight to the shared map; a set or a single delete first checks the key
// and leaves the map untouched when it is refused, with the reason kept in Error until a later set
// or delete replaces it.
int32_t MemorySettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return Values.GetInt(key, defaultValue);
}

float MemorySettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return Values.GetFloat(key, defaultValue);
}

void MemorySettingsStore::SetInt(const std::string& key, int32_t value) {
    Store(key, value);
}

void MemorySettingsStore::SetFloat(const std::string& key, float value) {
    Store(key, value);
}

void MemorySettingsStore::DeleteKey(const std::string& key) {
    Error = SettingsValues::CheckKey(key);
    if (Error.empty()) {
        Values.Erase(key);
    }
}

// Involves no key, so it cannot be refused and clears an earlier error.
void MemorySettingsStore::DeleteAll() {
    Values.Clear();
    Error.clear();
}

void MemorySettingsStore::Store(const std::string& key, SettingsValues::Value value) {
    Error = SettingsValues::CheckKey(key);
    if (Error.empty()) {
        Values.Set(key, value);
    }
}

} // namespace tintrove
