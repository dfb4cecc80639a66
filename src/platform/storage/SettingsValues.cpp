// Key rules and kind-checked reads for the settings map.
#include "platform/storage/SettingsValues.h"

#include <bit>

namespace tintrove {

namespace {

// Printable ASCII without the space. Keeping keys to this set keeps the file
// readable and splittable on spaces, whatever the locale or text encoding.
bool IsKeyByte(char c) {
    // Bytes from 0x80 up fail either way: where char is signed they are negative and fail the
    // first test, where it is unsigned they fail the second.
    return c > ' ' && c < 0x7f;
}

bool SameValue(const SettingsValues::Value& a, const SettingsValues::Value& b) {
    // An int 1 and a float 1.0 count as different values. Settling the kind first also keeps the
    // std::get calls below from throwing.
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* fa = std::get_if<float>(&a)) {
        // Comparing bits makes a NaN equal to the same NaN, so storing it again reports no change;
        // with == it would count as a change each time.
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return std::get<int32_t>(a) == std::get<int32_t>(b);
}

} // namespace

std::string SettingsValues::CheckKey(std::string_view key) {
    if (key.empty()) {
        return "settings key is empty";
    }
    for (char c : key) {
        if (!IsKeyByte(c)) {
            // The refused key goes through QuoteKey, so a line break or control byte in it can't
            // break up the message.
            return "settings key " + QuoteKey(key) +
                   " may hold only printable ASCII characters without spaces";
        }
    }
    return {};
}

std::string SettingsValues::QuoteKey(std::string_view key) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (char c : key) {
        // Without the unsigned cast a negative char would shift to a negative index into Hex.
        const auto byte = static_cast<unsigned char>(c);
        // The quote and the backslash are escaped too, so the closing quote and each \x stay
        // unambiguous; a tab comes out as \x09.
        if (byte >= ' ' && byte < 0x7f && c != '"' && c != '\\') {
            quoted += c;
        } else {
            quoted += "\\x";
            quoted += Hex[byte >> 4];
            quoted += Hex[byte & 0xf];
        }
    }
    quoted += '"';
    return quoted;
}

int32_t SettingsValues::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto it = Entries.find(key);
    if (it == Entries.end()) {
        return defaultValue;
    }
    const int32_t* value = std::get_if<int32_t>(&it->second);
    // No conversion between kinds: a key holding the float 0.8 gives defaultValue here, just as an
    // absent key does.
    return value != nullptr ? *value : defaultValue;
}

float SettingsValues::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = Entries.find(key);
    if (it == Entries.end()) {
        return defaultValue;
    }
    const float* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

bool SettingsValues::Set(std::string_view key, Value value) {
    const auto it = Entries.find(key);
    if (it == Entries.end()) {
        Entries.emplace(std::string(key), value);
        return true;
    }
    if (SameValue(it->second, value)) {
        return false;
    }
    // The assignment replaces the kind along with the value, so setting an int over a float counts
    // as a change.
    it->second = value;
    return true;
}

bool SettingsValues::Erase(std::string_view key) {
    const auto it = Entries.find(key);
    if (it == Entries.end()) {
        return false;
    }
    Entries.erase(it);
    return true;
}

bool SettingsValues::Clear() {
    // Has to be read before the clear, which would otherwise make the answer false every time.
    const bool hadAny = !Entries.empty();
    Entries.clear();
    return hadAny;
}

} // namespace tintrove
