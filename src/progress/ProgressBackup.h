// The player's progress as one checked, versioned text code: exported to keep
// or move it (a browser may clear its storage), and imported by merging, so
// that nothing already reached is ever lowered. A damaged code, a share code
// or any other text is refused with the reason, and nothing changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tintrove {

class SettingsStore;

namespace ProgressBackup {

// The layout written today; a code of another version is refused by name.
inline constexpr uint8_t Version = 1;
// Far beyond any player's progress; a longer text is not decoded at all.
inline constexpr size_t MaxLength = 1 << 20;

using Entries = std::vector<std::pair<std::string, int32_t>>;

// Whether a stored key is part of the progress a backup carries: every
// "pp_" key but the launch count, the layout marker and the keys of the
// layout before level ids.
bool IsProgressKey(std::string_view key);

// The code of every progress value stored (ints; a damaged negative is left out).
std::string Export(const SettingsStore& settings);

struct Reading {
    std::optional<Entries> Values;
    // Why the code was refused, as a phrase; empty when it was read.
    std::string Error;
};
// Reads a code back; surrounding white space is ignored.
Reading Read(std::string_view code);

// The value kept when `stored` (absent: nullopt) meets `imported` under `key`:
// the fewer moves for a best, the larger value for everything else.
int32_t Merged(std::string_view key, std::optional<int32_t> stored, int32_t imported);

struct ImportResult {
    // Why the code was refused (nothing was changed then); empty when merged.
    std::string Error;
    // Values that changed; values this build does not keep were left out.
    size_t Changed = 0;
    size_t LeftOut = 0;
    // Why a value could not be saved (the values stay in memory), empty when all were.
    std::string SaveError;
};
// Merges the code's values into the store: each field keeps the better of the
// two, and a level's latest win moves come from whichever side won it more often.
ImportResult Import(SettingsStore& settings, std::string_view code);

} // namespace ProgressBackup

} // namespace tintrove
