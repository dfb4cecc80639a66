// The daily level: one level a UTC day, the same for every player, made on
// the device from the date alone. A seed hashed from the date draws a small
// board in the palette's colours, its mixing rules and its end layout, and the
// solver proves its optimum within a budget of searched states, not of time,
// so every device and build makes the same level. A day none of whose draws
// is proved within the budget gets a level made ahead instead.
#pragma once

#include "core/LevelId.h"
#include "core/LevelMetadata.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

struct DailyDate {
    int32_t Year = 0;
    int32_t Month = 0;
    int32_t Day = 0;

    friend bool operator==(const DailyDate&, const DailyDate&) = default;
};

// "YYYY-MM-DD" exactly (four, two and two digits) naming a day that exists;
// nullopt for anything else.
std::optional<DailyDate> ParseDailyDate(std::string_view text);

struct DailyBudget {
    // Draws tried before falling back to a level made ahead.
    int32_t Draws = 6;
    // States whose moves the solver may search for one draw. The solver's
    // memory for this many states stays far below its cap, so the cap, whose
    // bookkeeping differs between 32- and 64-bit builds, never decides.
    uint64_t StatesPerDraw = 10000;
    // A proof longer than this is not looked for.
    int32_t MaxMoves = 20;
    // A level won in fewer moves is too plain for the day.
    int32_t MinMoves = 5;
};

struct DailyLevel {
    LevelId Id;
    // BestMovesCount is the proven optimum.
    LevelMetadata Level;
    // Which draw was proved (0-based), or -1 for a level made ahead.
    int32_t Draw = -1;
    // States the solver searched over every draw of the day.
    uint64_t Expanded = 0;
};

// The day's level as drawn and proved, or nullopt when no draw is proved
// within the budget (or the date does not exist).
std::optional<DailyLevel> MakeDailyLevel(DailyDate date, const DailyBudget& budget = {});

// The level made ahead that stands in on a day MakeDailyLevel has none: one of
// `madeAhead` (proven levels, in a fixed order) picked by the date; nullopt
// when there is none.
std::optional<DailyLevel> MadeAheadDailyLevel(DailyDate date,
                                              const std::vector<LevelMetadata>& madeAhead);

// The levels of a made-ahead file's text, one level text a line, empty lines
// skipped; on a line that does not parse, nullopt with `error` naming the line
// and its fault.
std::optional<std::vector<LevelMetadata>> ParseMadeAheadLevels(std::string_view text,
                                                               std::string& error);

// The day's draw number `draw` before its proof (its BestMovesCount is 0), or
// nullopt when the draw does not make a level that adds up. Exposed so that
// tests and tools can look at draws the budget rejects.
std::optional<LevelMetadata> DrawDailyCandidate(DailyDate date, int32_t draw);

} // namespace tintrove
