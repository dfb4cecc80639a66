// The shipped levels as the tests and benchmarks take them: each level's file
// name and text, read as the game reads it and as the solver's rules model, in
// play order. A level that does not read is named, so a caller can fail on it.
#pragma once

#include "core/LevelCatalogueFile.h"
#include "core/LevelText.h"
#include "solver/SolverLevel.h"

#include <string>
#include <vector>

namespace tintrove {

struct ShippedLevel {
    std::string Name;
    std::string Text;
    LevelMetadata Metadata;
    SolverLevel Model;
};

struct ShippedLevelSet {
    std::vector<ShippedLevel> Levels;
    // The catalogue's errors, then "NAME: why" for each level left out.
    std::vector<std::string> Problems;
};

inline ShippedLevelSet LoadShippedLevels() {
    ShippedLevelSet set;
    const LevelCatalogue catalogue =
        LoadLevelCatalogue(std::string(TINTROVE_SOURCE_DIR) + "/data/Levels");
    set.Problems = catalogue.Errors;
    for (const LevelFilesPerStep& group : catalogue.Groups) {
        for (const LevelFiles& files : group.LevelMetas) {
            const std::string& name = files.LevelText.Name;
            const LevelParseResult parsed = ParseLevelText(files.LevelText.Text);
            if (!parsed.IsOk()) {
                set.Problems.push_back(name + ": " + parsed.GetError().What);
                continue;
            }
            std::string error;
            std::optional<SolverLevel> model =
                SolverLevel::FromMetadata(parsed.GetMetadata(), error);
            if (!model) {
                set.Problems.push_back(name + ": " + error);
                continue;
            }
            set.Levels.push_back({name, files.LevelText.Text, parsed.GetMetadata(), *model});
        }
    }
    return set;
}

} // namespace tintrove
