// The harder levels made with the generator for the benchmarks, kept in
// bench/levels/, read as the solver's rules model, by file name in order.
#pragma once

#include "core/LevelText.h"
#include "solver/SolverLevel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tintrove::benchlevels {

inline std::vector<std::pair<std::string, SolverLevel>> BenchLevels() {
    std::vector<std::pair<std::string, SolverLevel>> levels;
    const std::filesystem::path folder = std::filesystem::path(TINTROVE_SOURCE_DIR) / "bench/levels";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const LevelParseResult parsed = ParseLevelText(text.str());
        std::string error;
        std::optional<SolverLevel> model =
            parsed.IsOk() ? SolverLevel::FromMetadata(parsed.GetMetadata(), error) : std::nullopt;
        if (model) {
            levels.emplace_back(file.filename().string(), std::move(*model));
        }
    }
    return levels;
}

} // namespace tintrove::benchlevels
