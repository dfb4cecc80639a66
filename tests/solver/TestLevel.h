// Small levels written as pictures for the solver's tests: one word per cell,
// rows separated by '/', a letter per ring colour and '.' for no ring, and
// rules as "R+G=Y".
#pragma once

#include "core/LevelMetadata.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tintrove::testlevel {

inline uint32_t Color(char letter) {
    switch (letter) {
    case 'R':
        return 0xFF0000FFu;
    case 'G':
        return 0x00FF00FFu;
    case 'B':
        return 0x0000FFFFu;
    case 'Y':
        return 0xFFFF00FFu;
    case 'M':
        return 0xFF00FFFFu;
    case 'C':
        return 0x00FFFFFFu;
    case 'O':
        return 0xFF8000FFu;
    case 'W':
        return 0xFFFFFFFFu;
    case '.':
        return 0;
    }
    throw std::invalid_argument(std::string("no test colour ") + letter);
}

// "R G/. B" is two rows of two cells.
inline LevelGrid Grid(const std::string& picture, int32_t& width, int32_t& height) {
    std::vector<std::vector<uint32_t>> rows(1);
    for (const char c : picture) {
        if (c == '/') {
            rows.emplace_back();
        } else if (c != ' ') {
            rows.back().push_back(Color(c));
        }
    }
    height = static_cast<int32_t>(rows.size());
    width = static_cast<int32_t>(rows[0].size());
    LevelGrid grid(static_cast<size_t>(width), std::vector<uint32_t>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].size() != static_cast<size_t>(width)) {
            throw std::invalid_argument("ragged test picture " + picture);
        }
        for (size_t x = 0; x < rows[y].size(); ++x) {
            grid[x][y] = rows[y][x];
        }
    }
    return grid;
}

inline LevelMetadata Level(const std::string& start, const std::string& end,
                           const std::vector<std::string>& rules = {}) {
    LevelMetadata level;
    level.StartGridData = Grid(start, level.GridXSize, level.GridYSize);
    int32_t w = 0;
    int32_t h = 0;
    level.EndGridData = Grid(end, w, h);
    if (w != level.GridXSize || h != level.GridYSize) {
        throw std::invalid_argument("start and end differ in size");
    }
    for (const std::string& rule : rules) {
        if (rule.size() != 5 || rule[1] != '+' || rule[3] != '=') {
            throw std::invalid_argument("bad test rule " + rule);
        }
        level.MixingRules.emplace_back(Color(rule[0]), Color(rule[2]), Color(rule[4]));
    }
    return level;
}

} // namespace tintrove::testlevel

namespace tintrove::testlevel {

// A small random level: rings of a few colours on some cells, rules drawn
// from those colours, and an end layout that often has the rings' own colour
// counts (so some of these levels can be won) and otherwise a mixed one.
// `minRules` rules at least, drawn among the colours in play so that they fire.
inline LevelMetadata RandomLevel(uint64_t seed, int32_t maxSide = 3, size_t maxRings = 5,
                                 int minRules = 0) {
    std::mt19937_64 random(seed);
    const auto pick = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    static constexpr char Letters[] = {'R', 'G', 'B', 'Y', 'M', 'C'};
    LevelMetadata level;
    level.GridXSize = pick(1, maxSide);
    level.GridYSize = pick(level.GridXSize == 1 ? 2 : 1, maxSide);
    const int colors = pick(1, 3);
    level.StartGridData.assign(static_cast<size_t>(level.GridXSize),
                               std::vector<uint32_t>(static_cast<size_t>(level.GridYSize), 0));
    level.EndGridData = level.StartGridData;
    std::vector<uint32_t> rings;
    for (auto& column : level.StartGridData) {
        for (uint32_t& cell : column) {
            if (rings.size() < maxRings && pick(0, 3) != 0) {
                cell = Color(Letters[pick(0, colors - 1)]);
                rings.push_back(cell);
            }
        }
    }
    const int ruleCount = pick(minRules, std::max(minRules, 3));
    for (int i = 0; i < ruleCount; ++i) {
        const int mixes = minRules > 0 ? colors : 5;
        level.MixingRules.emplace_back(Color(Letters[pick(0, colors)]),
                                       Color(Letters[pick(0, colors)]),
                                       Color(Letters[pick(0, mixes)]));
    }
    if (pick(0, 2) == 0) {
        for (uint32_t& ring : rings) {
            ring = Color(Letters[pick(0, 5)]);
        }
    }
    std::shuffle(rings.begin(), rings.end(), random);
    size_t next = 0;
    for (auto& column : level.EndGridData) {
        for (uint32_t& cell : column) {
            if (next < rings.size()) {
                cell = rings[next++];
            }
        }
    }
    return level;
}

} // namespace tintrove::testlevel
