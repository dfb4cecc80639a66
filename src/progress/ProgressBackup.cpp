// The progress code's layout, version 1, all in bytes before the base64url
// text, built with the share codes' byte writer and reader:
//   'P', version, varint length of the body, body, CRC-32 of everything before it;
//   body: varint count of values, then each value in key order as the varint
//   length of the prefix it shares with the key before, the varint length and
//   bytes of the rest of the key, and the value as a varint.
#include "progress/ProgressBackup.h"

#include "core/CodeBytes.h"
#include "core/LevelShareCode.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/SettingsValues.h"
#include "progress/LevelStats.h"

#include <algorithm>
#include <limits>
#include <map>

namespace tintrove {

namespace {

constexpr uint8_t Marker = 'P';
constexpr size_t CrcBytes = 4;
// Limits only the part of a key that a code spells out anew; the prefix shared with the key before
// comes on top of it.
constexpr size_t MaxKeyLength = 1024;
constexpr std::string_view ProgressPrefix = "pp_";
constexpr std::string_view LevelPrefix = "pp_level_";

// "pp_level_{id}_winN": one of a level's latest win moves, and the level's
// key prefix ("pp_level_{id}_") before it.
std::optional<std::string_view> WinSlotLevel(std::string_view key) {
    // The last "_win" counts, so an id may contain the same text. In "pp_level_ab_win3" it is
    // found at 11, and the level's prefix is the first 12 characters, "pp_level_ab_".
    const size_t at = key.rfind("_win");
    if (!key.starts_with(LevelPrefix) || at == std::string_view::npos || at + 4 == key.size()) {
        return std::nullopt;
    }
    // A key ending in "_wins" stops at the "s" and is no slot.
    for (const char c : key.substr(at + 4)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // The result looks into the characters of `key`, so it lasts only as long as the string behind
    // it; Import passes keys held by its map.
    return key.substr(0, at + 1);
}

std::string WinsKeyOf(std::string_view levelPrefix) {
    return std::string(levelPrefix) + std::string(LevelStats::Wins);
}

size_t SharedPrefix(std::string_view a, std::string_view b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) {
        ++n;
    }
    return n;
}

std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

// A key of the layout before level ids ("pp_level_3_best") is never carried:
// the store it came from moves it to its level's id when the game loads it.
bool ProgressBackup::IsProgressKey(std::string_view key) {
    // The first character of the id decides. The size test keeps that read in range when the key
    // is no more than "pp_level_".
    const bool byPlace = key.starts_with(LevelPrefix) && key.size() > LevelPrefix.size() &&
                         key[LevelPrefix.size()] >= '0' && key[LevelPrefix.size()] <= '9';
    return key.starts_with(ProgressPrefix) && key != "pp_launch_count" &&
           key != "pp_progress_layout" && !byPlace;
}

// Values are written in the order KeysStartingWith gives them. That order must be strictly
// ascending, since Read refuses a code whose keys are not.
std::string ProgressBackup::Export(const SettingsStore& settings) {
    Entries values;
    for (const std::string& key : settings.KeysStartingWith(ProgressPrefix)) {
        // A float under a progress key is no value of this game's.
        const int32_t value = settings.GetInt(key, -1);
        // The fallback -1 and a stored negative drop out by the same test, which also keeps the
        // cast to uint32_t below from changing a value.
        if (IsProgressKey(key) && value >= 0) {
            values.emplace_back(key, value);
        }
    }
    CodeByteWriter body;
    body.Varint(values.size());
    std::string_view previous;
    for (const auto& [key, value] : values) {
        // After "pp_level_a_best", the key "pp_level_a_wins" is written as 11 shared bytes, 4 more
        // and "wins". The first key shares 0 with the empty `previous`.
        const size_t shared = SharedPrefix(previous, key);
        body.Varint(shared);
        body.Varint(key.size() - shared);
        body.Append(
            std::vector<uint8_t>(key.begin() + static_cast<std::ptrdiff_t>(shared), key.end()));
        body.Varint(static_cast<uint32_t>(value));
        previous = key;
    }
    CodeByteWriter code;
    // Read looks at these as bytes[0] and bytes[1], so each has to fill exactly 8 bits.
    code.Bits(Marker, 8);
    code.Bits(Version, 8);
    code.Flush();
    code.Varint(body.GetBytes().size());
    code.Append(body.GetBytes());
    const std::vector<uint8_t>& bytes = code.GetBytes();
    // The checksum is worked out before Word32 appends it, so it covers the marker, version,
    // length and body but not itself.
    code.Word32(CodeBytes::Crc32(bytes.data(), bytes.size()));
    return CodeBytes::ToBase64Url(code.GetBytes());
}

// Each check relies on the ones before it, and Values is set only at the very end, so a refused
// code never hands out part of its values.
ProgressBackup::Reading ProgressBackup::Read(std::string_view code) {
    Reading reading;
    const std::string text = Trimmed(code);
    if (text.empty()) {
        reading.Error = "it is empty";
        return reading;
    }
    if (text.size() > MaxLength) {
        reading.Error = "it is longer than any backup (" + std::to_string(text.size()) +
                        " characters, at most " + std::to_string(MaxLength) + ")";
        return reading;
    }
    CodeBytes::Base64Reading decoded = CodeBytes::FromBase64Url(text);
    if (!decoded.Error.empty()) {
        reading.Error = decoded.Error;
        return reading;
    }
    const std::vector<uint8_t>& bytes = decoded.Bytes;
    // With a wrong first byte the text is tried as a share code, only to give the player a more
    // useful reason.
    if (bytes.empty() || bytes[0] != Marker) {
        reading.Error = LevelShareCode::Read(text).Level
                            ? "it is a level's share code, not a progress backup"
                            : "it is not a progress backup";
        return reading;
    }
    // Seven bytes are the least: marker, version, one byte of length and the CRC. Below that, the
    // subtractions that follow could wrap around.
    if (bytes.size() < 2 + 1 + CrcBytes) {
        reading.Error = "it is cut short";
        return reading;
    }
    // Tested before the length and the CRC, because their places are known only for this version.
    if (bytes[1] != Version) {
        reading.Error = "it is a backup of version " + std::to_string(bytes[1]) +
                        ", and this game reads version " + std::to_string(Version);
        return reading;
    }
    // Both the number of bytes the CRC covers and the place where it starts.
    const size_t checked = bytes.size() - CrcBytes;
    CodeByteReader header(bytes.data() + 2, checked - 2);
    const std::optional<uint64_t> length = header.Varint();
    if (!length || *length != header.BytesLeft()) {
        reading.Error = "it is cut short or has characters added";
        return reading;
    }
    CodeByteReader crcReader(bytes.data() + checked, CrcBytes);
    if (crcReader.Word32() != CodeBytes::Crc32(bytes.data(), checked)) {
        reading.Error = "its check does not match: it was mistyped or changed";
        return reading;
    }
    // Counting back from the CRC finds the body however long the length varint was: of 20 bytes 16
    // are checked, and with 13 left after a one-byte length the body starts at 3.
    CodeByteReader body(bytes.data() + (checked - header.BytesLeft()), header.BytesLeft());
    const std::optional<uint64_t> count = body.Varint();
    // Every value takes at least three bytes, so no count can ask for more.
    if (!count || *count > body.BytesLeft() / 3 + 1) {
        reading.Error = "it is damaged: its count of values does not fit it";
        return reading;
    }
    Entries values;
    std::string previous;
    for (uint64_t i = 0; i < *count; ++i) {
        const std::optional<uint64_t> shared = body.Varint();
        const std::optional<uint64_t> rest = body.Varint();
        // The first value must share 0 bytes, as `previous` is still empty. The test against
        // BytesLeft has to come before the loop below, which takes its bytes without checking each
        // one.
        if (!shared || !rest || *shared > previous.size() || *rest > MaxKeyLength ||
            *rest > body.BytesLeft()) {
            reading.Error = "it is damaged at value " + std::to_string(i + 1);
            return reading;
        }
        std::string key = previous.substr(0, static_cast<size_t>(*shared));
        for (uint64_t k = 0; k < *rest; ++k) {
            key += static_cast<char>(*body.Bits(8));
        }
        const std::optional<uint64_t> value = body.Varint();
        // Strictly rising keys also rule out duplicates, so no value can silently replace another
        // in Import's map. The first key has none before it to compare with.
        if (!value || *value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ||
            (!values.empty() && key <= previous) || !SettingsValues::CheckKey(key).empty()) {
            reading.Error = "it is damaged at value " + std::to_string(i + 1);
            return reading;
        }
        values.emplace_back(key, static_cast<int32_t>(*value));
        previous = std::move(key);
    }
    reading.Values = std::move(values);
    return reading;
}

// An absent value must not pass for 0, which would win every comparison for a best. With 12 stored
// and 9 imported, a best becomes 9 and any other value stays 12.
int32_t ProgressBackup::Merged(std::string_view key, std::optional<int32_t> stored,
                               int32_t imported) {
    if (!stored) {
        return imported;
    }
    return key.ends_with("_best") ? std::min(*stored, imported) : std::max(*stored, imported);
}

// Reads the whole code first, then works out every change against the untouched store and writes
// them together, so a refusal leaves the store as it was.
ProgressBackup::ImportResult ProgressBackup::Import(SettingsStore& settings,
                                                    std::string_view code) {
    ImportResult result;
    Reading reading = Read(code);
    if (!reading.Values) {
        result.Error = reading.Error;
        return result;
    }
    std::map<std::string, int32_t, std::less<>> imported(reading.Values->begin(),
                                                         reading.Values->end());
    // Missing and negative values both count as absent, as in Export, so an imported value
    // replaces a damaged one.
    const auto stored = [&settings](const std::string& key) -> std::optional<int32_t> {
        const int32_t value = settings.GetInt(key, -1);
        return value >= 0 ? std::optional<int32_t>(value) : std::nullopt;
    };
    // A level's win slots come as a whole from the side with more wins, read
    // before the wins themselves are merged.
    std::map<std::string, bool, std::less<>> takeWins;
    for (const auto& [key, value] : imported) {
        if (const std::optional<std::string_view> level = WinSlotLevel(key)) {
            const std::string winsKey = WinsKeyOf(*level);
            const auto theirs = imported.find(winsKey);
            // A tie stays with the store: 5 imported wins against 3 take the imported slots, 3
            // against 3 do not, nor does a code without a count of wins. Further slots of a level
            // keep the first decision.
            takeWins.emplace(std::string(*level), theirs != imported.end() &&
                                                      theirs->second > stored(winsKey).value_or(0));
        }
    }
    std::vector<std::pair<std::string, int32_t>> changes;
    for (const auto& [key, value] : imported) {
        if (!IsProgressKey(key)) {
            ++result.LeftOut;
            continue;
        }
        const std::optional<int32_t> mine = stored(key);
        int32_t kept = Merged(key, mine, value);
        // Merging slot by slot would mix the win moves of two histories, so the level's decision
        // replaces Merged's result. A slot that is empty here is filled either way.
        if (const std::optional<std::string_view> level = WinSlotLevel(key)) {
            kept = takeWins[std::string(*level)] || !mine ? value : *mine;
        }
        // An absent value differs from every number, so a new key counts as a change even when its
        // value is 0.
        if (mine != kept) {
            changes.emplace_back(key, kept);
        }
    }
    result.Changed = changes.size();
    // With nothing to change the store is not written. Changed counts the values even when saving
    // them failed, which SaveError then tells.
    if (!changes.empty()) {
        settings.SetInts(changes);
        result.SaveError = settings.LastError();
    }
    return result;
}

} // namespace tintrove
