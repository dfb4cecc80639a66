// The key-to-value map behind every settings store, so the rules on kinds and
// keys are written once. It reports whether a change altered anything, which
// lets the file store skip rewriting the file for a value it already holds.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace tintrove {

class SettingsValues {
public:
    using Value = std::variant<int32_t, float>;
    using Map = std::map<std::string, Value, std::less<>>;

    // Empty when the key may be stored, otherwise a message naming the key and
    // what is wrong with it.
    static std::string CheckKey(std::string_view key);
    // The key in quotes with unprintable bytes escaped, for messages.
    static std::string QuoteKey(std::string_view key);

    bool Has(std::string_view key) const { return Entries.find(key) != Entries.end(); }
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;

    // Each returns true when the stored values changed. Set expects a key that
    // passed CheckKey. Floats compare by bits, so 0 and -0 are different values.
    bool Set(std::string_view key, Value value);
    bool Erase(std::string_view key);
    bool Clear();

    const Map& All() const { return Entries; }
    void Replace(Map entries) { Entries = std::move(entries); }

private:
    Map Entries;
};

} // namespace tintrove
