// Settings held in memory only, for tests and headless runs where nothing
// should reach the disk. It follows the same key and kind rules as the file.
#pragma once

#include "platform/storage/SettingsStore.h"
#include "platform/storage/SettingsValues.h"

namespace tintrove {

class MemorySettingsStore final : public SettingsStore {
public:
    bool HasKey(const std::string& key) const override { return Values.Has(key); }
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    const std::string& LastError() const override { return Error; }

private:
    void Store(const std::string& key, SettingsValues::Value value);

    SettingsValues Values;
    std::string Error;
};

} // namespace tintrove
