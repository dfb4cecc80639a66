// Draws and proves the daily level; see DailyLevel.h. Every choice comes from
// the integer hash below, in a fixed order, with no floating point and no
// standard-library distribution or hash, whose results differ between
// standard libraries and between the desktop and the browser build.
#include "daily/DailyLevel.h"

#include "core/LevelText.h"
#include "core/Palette.h"
#include "solver/LevelConsistency.h"
#include "solver/Solver.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace tintrove {

namespace {

// SplitMix64: a 64-bit mix whose every output bit depends on every input
// bit, so nearby dates and draws give unrelated levels.
uint64_t Mix64(uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

uint64_t DateNumber(DailyDate date) {
    return static_cast<uint64_t>(date.Year) * 10000u + static_cast<uint64_t>(date.Month) * 100u +
           static_cast<uint64_t>(date.Day);
}

class DrawRandom {
public:
    explicit DrawRandom(uint64_t seed) : State(seed) {}
    uint64_t Next() {
        State += 0x9E3779B97F4A7C15ull;
        return Mix64(State);
    }
    // 0 ... count - 1; the tiny modulo bias does not matter, that it is the
    // same everywhere does.
    size_t Below(size_t count) { return static_cast<size_t>(Next() % count); }
    bool Coin() { return (Next() & 1u) != 0; }

private:
    uint64_t State;
};

template <typename T> void Shuffle(std::vector<T>& items, DrawRandom& random) {
    for (size_t i = items.size(); i > 1; --i) {
        std::swap(items[i - 1], items[random.Below(i)]);
    }
}

constexpr size_t PaletteSize = ShippedPalette.size();

int32_t DigitsValue(std::string_view digits) {
    int32_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<DailyDate> ParseDailyDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const DailyDate date{DigitsValue(text.substr(0, 4)), DigitsValue(text.substr(5, 2)),
                         DigitsValue(text.substr(8, 2))};
    if (date.Year < 0 || date.Month < 0 || date.Day < 0 ||
        !LevelId::Daily(date.Year, date.Month, date.Day)) {
        return std::nullopt;
    }
    return date;
}

std::optional<LevelMetadata> DrawDailyCandidate(DailyDate date, int32_t draw) {
    DrawRandom random(Mix64(DateNumber(date)) ^ Mix64(0xDA11ull + static_cast<uint64_t>(draw)));

    static constexpr std::array<std::pair<int32_t, int32_t>, 4> Sizes = {
        {{3, 3}, {4, 3}, {3, 4}, {4, 4}}};
    const auto [width, height] = Sizes[random.Below(Sizes.size())];
    const auto cells = static_cast<size_t>(width * height);

    // The end layout: two or three colours, each a region grown from a cell.
    std::vector<size_t> order(PaletteSize);
    for (size_t i = 0; i < PaletteSize; ++i) {
        order[i] = i;
    }
    Shuffle(order, random);
    const size_t colorCount = 2 + random.Below(2);
    std::vector<int> region(cells, -1); // palette index per cell, x * height + y
    std::vector<size_t> cellOrder(cells);
    for (size_t i = 0; i < cells; ++i) {
        cellOrder[i] = i;
    }
    Shuffle(cellOrder, random);
    for (size_t c = 0; c < colorCount; ++c) {
        region[cellOrder[c]] = static_cast<int>(order[c]);
    }
    for (size_t filled = colorCount; filled < cells; ++filled) {
        std::vector<std::pair<size_t, int>> frontier;
        for (size_t cell = 0; cell < cells; ++cell) {
            if (region[cell] >= 0) {
                continue;
            }
            const int32_t x = static_cast<int32_t>(cell) / height;
            const int32_t y = static_cast<int32_t>(cell) % height;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                if (x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height) {
                    const int next = region[static_cast<size_t>((x + dx) * height + y + dy)];
                    if (next >= 0) {
                        frontier.emplace_back(cell, next);
                    }
                }
            }
        }
        const auto [cell, color] = frontier[random.Below(frontier.size())];
        region[cell] = color;
    }

    std::array<int, PaletteSize> endCounts{};
    for (const int color : region) {
        ++endCounts[static_cast<size_t>(color)];
    }
    const auto indexOf = [](char letter) {
        for (size_t i = 0; i < PaletteSize; ++i) {
            if (ShippedPalette[i].Letter == letter) {
                return i;
            }
        }
        return PaletteSize;
    };

    // Mixes: an end colour with an even count may be made from two colours
    // that are not in the picture, half of its rings of each. The first that
    // can be is, so most days mix; the others toss a coin.
    std::array<int, PaletteSize> rings = endCounts;
    std::vector<std::array<size_t, 3>> rules;
    std::array<bool, PaletteSize> mixed{};
    for (size_t c = 0; c < colorCount; ++c) {
        const size_t color = order[c];
        if (endCounts[color] % 2 != 0 || (!rules.empty() && !random.Coin())) {
            continue;
        }
        std::vector<std::array<size_t, 3>> makers;
        for (const PaletteRule& rule : PaletteRules) {
            const size_t a = indexOf(rule.Src1);
            const size_t b = indexOf(rule.Src2);
            if (indexOf(rule.Mix) == color && endCounts[a] == 0 && endCounts[b] == 0 && !mixed[a] &&
                !mixed[b]) {
                makers.push_back({a, b, color});
            }
        }
        if (makers.empty()) {
            continue;
        }
        const std::array<size_t, 3> rule = makers[random.Below(makers.size())];
        rings[color] = 0;
        rings[rule[0]] += endCounts[color] / 2;
        rings[rule[1]] += endCounts[color] / 2;
        mixed[color] = true;
        rules.push_back(rule);
    }
    // Now and then a decoy: a rule between two colours in play whose mix the
    // picture does not want.
    if (random.Coin()) {
        std::vector<std::array<size_t, 3>> decoys;
        for (const PaletteRule& rule : PaletteRules) {
            const std::array<size_t, 3> r{indexOf(rule.Src1), indexOf(rule.Src2),
                                          indexOf(rule.Mix)};
            bool known = false;
            for (const auto& taken : rules) {
                known = known || taken == r;
            }
            if (rings[r[0]] > 0 && rings[r[1]] > 0 && !known && !mixed[r[2]]) {
                decoys.push_back(r);
            }
        }
        if (!decoys.empty()) {
            rules.push_back(decoys[random.Below(decoys.size())]);
        }
    }

    // The start: every cell holds one ring, shuffled.
    std::vector<uint32_t> bag;
    for (size_t color = 0; color < PaletteSize; ++color) {
        bag.insert(bag.end(), static_cast<size_t>(rings[color]), ShippedPalette[color].Packed);
    }
    Shuffle(bag, random);

    LevelMetadata level;
    level.GridXSize = width;
    level.GridYSize = height;
    level.StartGridData.assign(static_cast<size_t>(width),
                               std::vector<uint32_t>(static_cast<size_t>(height), 0));
    level.EndGridData = level.StartGridData;
    for (size_t cell = 0; cell < cells; ++cell) {
        const size_t x = cell / static_cast<size_t>(height);
        const size_t y = cell % static_cast<size_t>(height);
        level.StartGridData[x][y] = bag[cell];
        level.EndGridData[x][y] = ShippedPalette[static_cast<size_t>(region[cell])].Packed;
    }
    for (const auto& [a, b, mix] : rules) {
        level.MixingRules.emplace_back(ShippedPalette[a].Packed, ShippedPalette[b].Packed,
                                       ShippedPalette[mix].Packed);
    }
    if (!FindLevelInconsistencies(level).empty()) {
        return std::nullopt;
    }
    return level;
}

std::optional<DailyLevel> MakeDailyLevel(DailyDate date, const DailyBudget& budget) {
    DailyLevel daily;
    const std::optional<LevelId> id = LevelId::Daily(date.Year, date.Month, date.Day);
    if (!id) {
        return std::nullopt;
    }
    daily.Id = *id;
    SolveLimits limits;
    limits.MaxMoves = budget.MaxMoves;
    limits.MaxExpanded = budget.StatesPerDraw;
    // The state budget ends every search long before this; wall time must
    // never decide, or a slow device would make another level.
    limits.TimeoutSeconds = 86400.0;
    limits.Threads = 1;
    for (int32_t draw = 0; draw < budget.Draws; ++draw) {
        std::optional<LevelMetadata> level = DrawDailyCandidate(date, draw);
        if (!level) {
            continue;
        }
        std::string error;
        const std::optional<SolverLevel> model = SolverLevel::FromMetadata(*level, error);
        if (!model) {
            continue;
        }
        const SolveResult result = SolveLevel(*model, limits);
        daily.Expanded += result.Expanded;
        const auto optimum = static_cast<int32_t>(result.Solution.size());
        if (result.Verdict == SolveVerdict::Solvable && optimum >= budget.MinMoves) {
            level->BestMovesCount = optimum;
            daily.Level = std::move(*level);
            daily.Draw = draw;
            return daily;
        }
    }
    return std::nullopt;
}

std::optional<DailyLevel> MadeAheadDailyLevel(DailyDate date,
                                              const std::vector<LevelMetadata>& madeAhead) {
    const std::optional<LevelId> id = LevelId::Daily(date.Year, date.Month, date.Day);
    if (!id || madeAhead.empty()) {
        return std::nullopt;
    }
    DailyLevel daily;
    daily.Id = *id;
    daily.Level = madeAhead[static_cast<size_t>(Mix64(DateNumber(date)) % madeAhead.size())];
    return daily;
}

std::optional<std::vector<LevelMetadata>> ParseMadeAheadLevels(std::string_view text,
                                                               std::string& error) {
    std::vector<LevelMetadata> levels;
    size_t lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ++lineNumber;
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) {
            continue;
        }
        const LevelParseResult parsed = ParseLevelText(line);
        if (!parsed.IsOk()) {
            error = "line " + std::to_string(lineNumber) + ": " +
                    DescribeLevelParseError(parsed.GetError());
            return std::nullopt;
        }
        levels.push_back(parsed.GetMetadata());
    }
    return levels;
}

} // namespace tintrove
