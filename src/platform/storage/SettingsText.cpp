// Line-by-line reading of the settings text, keeping every line that checks
// out, and the sorted, locale-free writing that reads back bit for bit.
#include "platform/storage/SettingsText.h"

#include <charconv>

namespace tintrove {

namespace {

// Turns the settings text into a key-value map and back. Reading checks the header first, where a
// failure rejects the whole text, and then hands one line at a time to the entry parser; a bad
// line is counted and left out while reading goes on. A stricter overload accepts the text only
// when nothing was dropped. Writing starts with the same header constant, so changing that
// constant makes files written before it unusable as a whole.
constexpr std::string_view HeaderLine = "tintrove-settings 1";

// The line as it appears in the text, shortened and with bytes that would
// garble a message escaped.
std::string QuoteLine(std::string_view line) {
    constexpr size_t MaxShown = 60;
    const bool cut = line.size() > MaxShown;
    std::string quoted = SettingsValues::QuoteKey(line.substr(0, MaxShown));
    // Goes in front of the closing quote, which is expected to be the last character.
    if (cut) {
        quoted.insert(quoted.size() - 1, "...");
    }
    return quoted;
}

// Demands that the number takes up the whole text, so `12x`, ` 5` and an empty text all fail, as
// does a value out of range for T. `std::from_chars` ignores the locale, so the decimal point is
// always a dot.
template <typename T> bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Reads one entry line; empty on success, otherwise what is wrong with it.
std::string ParseEntry(std::string_view line, std::string_view& key, SettingsValues::Value& value) {
    const size_t kindEnd = line.find(' ');
    // Splits at the first two spaces: `int coins 250` gives `int`, `coins` and `250`. A third
    // space ends up in the number, which then fails to parse.
    const size_t keyEnd = kindEnd == std::string_view::npos ? kindEnd : line.find(' ', kindEnd + 1);
    if (keyEnd == std::string_view::npos) {
        return "it is not \"KIND KEY VALUE\"";
    }
    const std::string_view kind = line.substr(0, kindEnd);
    key = line.substr(kindEnd + 1, keyEnd - kindEnd - 1);
    const std::string_view number = line.substr(keyEnd + 1);
    if (std::string keyProblem = SettingsValues::CheckKey(key); !keyProblem.empty()) {
        return keyProblem;
    }
    if (kind == "int") {
        int32_t i = 0;
        if (!ParseWhole(number, i)) {
            return "the value is not a whole number that fits an int";
        }
        value = i;
    } else if (kind == "float") {
        float f = 0.0f;
        if (!ParseWhole(number, f)) {
            return "the value is not a number that fits a float";
        }
        value = f;
    } else {
        return "the kind " + QuoteLine(kind) + " is neither int nor float";
    }
    return {};
}

} // namespace

std::string ParsedSettingsText::DroppedLinesText() const {
    std::string text;
    for (const std::string& line : DroppedLines) {
        text += text.empty() ? "" : "; ";
        text += line;
    }
    // Descriptions are capped while the count is not: with 12 lines dropped and 5 described, this
    // adds `; and 7 more damaged lines`.
    if (DroppedLineCount > DroppedLines.size()) {
        text += "; and " + std::to_string(DroppedLineCount - DroppedLines.size()) +
                " more damaged lines";
    }
    return text;
}

ParsedSettingsText ParseSettingsText(std::string_view text) {
    ParsedSettingsText parsed;
    if (text.empty()) {
        parsed.Unusable = "it is empty";
        return parsed;
    }
    size_t lineEnd = text.find('\n');
    if (text.substr(0, lineEnd) != HeaderLine) {
        parsed.Unusable = "its first line is not \"" + std::string(HeaderLine) + "\"";
        return parsed;
    }
    if (lineEnd == std::string_view::npos) {
        // The version number itself may be what was cut.
        parsed.Unusable = "its first line has no line end, so it was cut short";
        return parsed;
    }

    // Where each key was first given, to name it when a later line repeats it.
    std::map<std::string_view, size_t, std::less<>> firstLineOfKey;
    auto drop = [&parsed](size_t lineNumber, std::string_view line, const std::string& why) {
        if (parsed.DroppedLines.size() < ParsedSettingsText::MaxReportedLines) {
            parsed.DroppedLines.push_back("line " + std::to_string(lineNumber) + " " +
                                          QuoteLine(line) + ": " + why);
        }
        ++parsed.DroppedLineCount;
    };
    size_t pos = lineEnd + 1;
    for (size_t lineNumber = 2; pos < text.size(); ++lineNumber) {
        lineEnd = text.find('\n', pos);
        const std::string_view line = text.substr(pos, lineEnd - pos);
        if (lineEnd == std::string_view::npos) {
            drop(lineNumber, line, "it has no line end, so its value may have been cut short");
            break;
        }
        pos = lineEnd + 1;

        std::string_view key;
        SettingsValues::Value value;
        if (const std::string why = ParseEntry(line, key, value); !why.empty()) {
            drop(lineNumber, line, why);
            continue;
        }
        // Keyed by views into `text`, which outlives the map. A line that failed to parse was
        // never entered, so a later good line with its key is still kept.
        const auto [first, isNew] = firstLineOfKey.emplace(key, lineNumber);
        if (!isNew) {
            drop(lineNumber, line,
                 "it repeats the key " + SettingsValues::QuoteKey(key) + " of line " +
                     std::to_string(first->second) + ", which is kept");
            continue;
        }
        parsed.Entries.emplace(std::string(key), value);
    }
    return parsed;
}

// All or nothing: `entries` is left alone unless the whole text is clean, and `why` names only the
// first damaged line.
bool ParseSettingsText(std::string_view text, SettingsValues::Map& entries, std::string& why) {
    ParsedSettingsText parsed = ParseSettingsText(text);
    if (!parsed.IsClean()) {
        why = parsed.Unusable.empty() ? parsed.DroppedLines.front() : "the text " + parsed.Unusable;
        return false;
    }
    entries = std::move(parsed.Entries);
    return true;
}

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
            // Without a format or precision this gives the shortest text that reads back as the
            // same float, such as `0.1`. The 64 bytes hold that and the longest int, so the error
            // code needs no check.
            written = std::to_chars(number, number + sizeof number, std::get<float>(value));
        }
        text += key;
        text += ' ';
        text.append(number, written.ptr);
        text += '\n';
    }
    return text;
}

} // namespace tintrove
