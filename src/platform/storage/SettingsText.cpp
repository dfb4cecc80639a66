// The settings text: writing the values in their one canonical form and
// reading a text back, saying which line is wrong when it does not read.
#include "platform/storage/SettingsText.h"

#include <charconv>

namespace tintrove {

namespace {

constexpr std::string_view HeaderLine = "tintrove-settings 1";

// The line as it appears in the file, shortened and with bytes that would
// garble a message escaped.
std::string QuoteLine(std::string_view line) {
    constexpr size_t MaxShown = 60;
    const bool cut = line.size() > MaxShown;
    std::string quoted = SettingsValues::QuoteKey(line.substr(0, MaxShown));
    if (cut) {
        quoted.insert(quoted.size() - 1, "...");
    }
    return quoted;
}

template <typename T> bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::string SerializeSettingsText(const SettingsValues::Map& entries) {
    std::string text(HeaderLine);
    text += '\n';
    for (const auto& [key, value] : entries) {
        char number[64];
        std::to_chars_result written{};
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            text += "int ";
            written = std::to_chars(number, number + sizeof number, *i);
        } else {
            text += "float ";
            written = std::to_chars(number, number + sizeof number, std::get<float>(value));
        }
        text += key;
        text += ' ';
        text.append(number, written.ptr);
        text += '\n';
    }
    return text;
}

bool ParseSettingsText(std::string_view text, SettingsValues::Map& entries, std::string& why) {
    if (text.empty()) {
        why = "the file is empty";
        return false;
    }
    size_t lineEnd = text.find('\n');
    if (text.substr(0, lineEnd) != HeaderLine) {
        why = "the first line is not \"" + std::string(HeaderLine) + "\"";
        return false;
    }
    if (lineEnd == std::string_view::npos) {
        why = "the first line has no line end, so the file was cut short";
        return false;
    }
    size_t pos = lineEnd + 1;
    for (int lineNumber = 2; pos < text.size(); ++lineNumber) {
        lineEnd = text.find('\n', pos);
        const std::string_view line = text.substr(pos, lineEnd - pos);
        const std::string where = "line " + std::to_string(lineNumber) + " " + QuoteLine(line);
        if (lineEnd == std::string_view::npos) {
            why = where + " has no line end, so the file was cut short";
            return false;
        }
        pos = lineEnd + 1;

        const size_t kindEnd = line.find(' ');
        const size_t keyEnd =
            kindEnd == std::string_view::npos ? kindEnd : line.find(' ', kindEnd + 1);
        if (keyEnd == std::string_view::npos) {
            why = where + " is not \"KIND KEY VALUE\"";
            return false;
        }
        const std::string_view kind = line.substr(0, kindEnd);
        const std::string_view key = line.substr(kindEnd + 1, keyEnd - kindEnd - 1);
        const std::string_view number = line.substr(keyEnd + 1);
        if (const std::string keyProblem = SettingsValues::CheckKey(key); !keyProblem.empty()) {
            why = where + ": " + keyProblem;
            return false;
        }
        SettingsValues::Value value;
        if (kind == "int") {
            int32_t i = 0;
            if (!ParseWhole(number, i)) {
                why = where + " does not hold a whole number that fits an int";
                return false;
            }
            value = i;
        } else if (kind == "float") {
            float f = 0.0f;
            if (!ParseWhole(number, f)) {
                why = where + " does not hold a number that fits a float";
                return false;
            }
            value = f;
        } else {
            why = where + " has kind " + QuoteLine(kind) + ", not int or float";
            return false;
        }
        if (!entries.emplace(std::string(key), value).second) {
            why = where + " repeats the key " + SettingsValues::QuoteKey(key);
            return false;
        }
    }
    return true;
}

} // namespace tintrove
