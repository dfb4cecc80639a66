// A settings store over the shared key-to-value map: reads, writes and the
// refusal of bad keys written once for every store. A store that keeps its
// values somewhere hears of each accepted change through AfterChange.
#pragma once

#include "platform/storage/SettingsStore.h"
#include "platform/storage/SettingsValues.h"

namespace tintrove {

class SettingsValuesStore : public SettingsStore {
public:
    bool HasKey(const std::string& key) const override { return Values.Has(key); }
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::vector<std::string> KeysStartingWith(std::string_view prefix) const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    const std::string& LastError() const override { return Error; }

protected:
    // After a set or delete whose key was accepted, `changed` telling whether
    // it altered any value. A store that saves sets Error when the save fails.
    virtual void AfterChange(bool /*changed*/) {}

    SettingsValues Values;
    std::string Error;

private:
    void Store(const std::string& key, SettingsValues::Value value);
};

} // namespace tintrove
