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
    void SetInts(const std::vector<std::pair<std::string, int32_t>>& values) override;
    void DeleteKey(const std::string& key) override;
    void DeleteKeys(const std::vector<std::string>& keys) override;
    void DeleteAll() override;
    const std::string& LastError() const override { return Error; }
    bool LastErrorIsNew() const override { return ErrorIsNew; }
    bool LastChangeWritten() const override { return ChangeWritten; }

protected:
    // After a set or delete whose key was accepted, `changed` telling whether
    // it altered any value. A store that saves sets Error when the save fails,
    // and ChangeWritten when the file took the change all the same.
    virtual void AfterChange(bool /*changed*/) {}

    SettingsValues Values;
    std::string Error;
    bool ChangeWritten = false;
    // The failure the player last heard of, or was told of another way (a
    // store that opened read-only and said so); empty once a save succeeds.
    std::string ToldError;

private:
    void Store(const std::string& key, SettingsValues::Value value);
    // Runs the change and works out whether its error is news.
    template <typename Change> void Report(Change change);

    bool ErrorIsNew = false;
};

} // namespace tintrove
