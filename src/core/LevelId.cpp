// Level ids and their text.
#include "core/LevelId.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace tintrove {

namespace {

struct SourcePrefix {
    LevelId::Source Kind;
    std::string_view Prefix;
};

// These prefixes are part of every key built from an id's text, so changing one cuts players off
// from results stored under it. None is the start of another, so FromText can try them in any
// order.
constexpr std::array<SourcePrefix, 4> Prefixes = {{
    {LevelId::Source::Catalogue, "cat."},
    {LevelId::Source::SharedCode, "code."},
    {LevelId::Source::Daily, "day."},
    {LevelId::Source::Draft, "draft."},
}};

std::string_view PrefixOf(LevelId::Source kind) {
    for (const SourcePrefix& entry : Prefixes) {
        if (entry.Kind == kind) {
            return entry.Prefix;
        }
    }
    // Reached only for a value outside the enum; each of the four sources has its entry above.
    return Prefixes[0].Prefix;
}

// Letters, digits and a few marks stand for themselves; every other byte,
// '%' included, is written as %XX so that two names never share a text.
bool StandsForItself(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == '/';
}

std::string Escaped(std::string_view name) {
    std::string text;
    text.reserve(name.size());
    for (const char c : name) {
        if (StandsForItself(c)) {
            text += c;
        } else {
            // Room for '%', two digits and the closing NUL. The cast through unsigned char keeps a
            // byte above 0x7F at two digits: "é" in UTF-8 becomes %C3%A9.
            std::array<char, 4> hex{};
            std::snprintf(hex.data(), hex.size(), "%%%02X",
                          static_cast<unsigned>(static_cast<unsigned char>(c)));
            text += hex.data();
        }
    }
    return text;
}

bool IsEscapedName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '%') {
            const auto isHex = [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
            };
            // Two digits must follow the '%', so "a%4" is refused before anything past its end is
            // read.
            if (i + 2 >= name.size() || !isHex(name[i + 1]) || !isHex(name[i + 2])) {
                return false;
            }
            i += 2;
        } else if (!StandsForItself(name[i])) {
            return false;
        }
    }
    return true;
}

// FNV-1a over 64 bits: a level text shared by players does not need a
// cryptographic hash, only one that two different levels do not share.
uint64_t TextHash(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        // Goes through unsigned char because plain char is signed on some platforms, and the same
        // text must hash alike on all of them.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

bool IsLeapYear(int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

LevelId::LevelId(Source kind, std::string_view name)
    : Kind(kind), Key(std::string(PrefixOf(kind)) + Escaped(name)) {}

LevelId LevelId::Catalogue(std::string_view levelFileName) {
    std::string_view name = levelFileName;
    if (const size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    // A name that is nothing but ".txt" keeps it, as the id would otherwise be a bare prefix.
    if (name.size() > 4 && name.ends_with(".txt")) {
        name.remove_suffix(4);
    }
    return {Source::Catalogue, name};
}

LevelId LevelId::SharedCode(std::string_view levelText) {
    // Sixteen digits and the NUL; leading zeros are written, so every hash has the same length.
    std::array<char, 17> hex{};
    std::snprintf(hex.data(), hex.size(), "%016llx",
                  static_cast<unsigned long long>(TextHash(levelText)));
    return {Source::SharedCode, hex.data()};
}

std::optional<LevelId> LevelId::Daily(int32_t year, int32_t month, int32_t day) {
    constexpr std::array<int32_t, 12> Days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) {
        return std::nullopt;
    }
    // The bool adds 1 in a leap February: 2028-02-29 exists, 2027-02-29 does not. The month is
    // checked first because it indexes Days.
    const int32_t last = Days[static_cast<size_t>(month - 1)] + (month == 2 && IsLeapYear(year));
    if (day > last) {
        return std::nullopt;
    }
    std::array<char, 40> date{};
    std::snprintf(date.data(), date.size(), "%04d-%02d-%02d", year, month, day);
    return LevelId(Source::Daily, date.data());
}

LevelId LevelId::Draft(std::string_view draftName) {
    return {Source::Draft, draftName};
}

std::optional<LevelId> LevelId::FromText(std::string_view text) {
    for (const SourcePrefix& entry : Prefixes) {
        if (text.starts_with(entry.Prefix) && IsEscapedName(text.substr(entry.Prefix.size()))) {
            LevelId id;
            id.Kind = entry.Kind;
            // Taken as it stands, not through the constructor, which would escape it again and
            // turn %20 into %2520.
            id.Key = std::string(text);
            return id;
        }
    }
    return std::nullopt;
}

std::string_view LevelId::GetName() const {
    const std::string_view key = Key;
    // An unset id has an empty Key, and substr throws for a start past the end; the min gives an
    // empty name instead. The view points into Key, so it must not outlive the id.
    return key.substr(std::min(key.size(), PrefixOf(Kind).size()));
}

} // namespace tintrove
