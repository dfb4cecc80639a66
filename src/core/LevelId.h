// Which level a result belongs to, whatever the level's place in the play
// order: a catalogue entry by its level file's name, a shared level by a hash
// of its level text, the daily level by its date, an editor draft by its name.
// Stored progress and stats are keyed by its text, which never changes for
// the same level.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintrove {

class LevelId {
public:
    enum class Source : uint8_t { Catalogue, SharedCode, Daily, Draft };

    LevelId() = default;

    // The level file's name without its folders and its ".txt": "Level_0003"
    // for "Levels/Level_0003.txt". Renaming the file makes it another level.
    static LevelId Catalogue(std::string_view levelFileName);
    // The same level text always gives the same id, whoever shared it and
    // whatever moves came with it.
    static LevelId SharedCode(std::string_view levelText);
    // Year, month and day as the player's calendar has them; nullopt for a date
    // that does not exist.
    static std::optional<LevelId> Daily(int32_t year, int32_t month, int32_t day);
    static LevelId Draft(std::string_view draftName);

    // "cat.Level_0003", "code.0123456789abcdef", "day.2027-01-03",
    // "draft.NAME": printable ASCII without spaces, as stored keys need. A
    // character that may not stand in a key is written %XX.
    const std::string& Text() const { return Key; }
    // The id a Text() names, or nullopt for a text no id has.
    static std::optional<LevelId> FromText(std::string_view text);

    Source GetSource() const { return Kind; }
    // The name after the source's prefix: the file name, the hash, the date.
    std::string_view GetName() const;
    bool IsSet() const { return !Key.empty(); }

    friend bool operator==(const LevelId& a, const LevelId& b) { return a.Key == b.Key; }
    friend bool operator!=(const LevelId& a, const LevelId& b) { return !(a == b); }
    friend bool operator<(const LevelId& a, const LevelId& b) { return a.Key < b.Key; }

private:
    LevelId(Source kind, std::string_view name);

    Source Kind = Source::Catalogue;
    std::string Key;
};

} // namespace tintrove
