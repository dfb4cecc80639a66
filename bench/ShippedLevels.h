// The shipped levels as the solver's benchmarks take them: each level's file
// name and text with its rules model, in play order.
#pragma once

#include "content/LevelCatalogueFile.h"
#include "core/LevelText.h"
#include "solver/SolverLevel.h"

#include <string>
#include <vector>

namespace tintrove::benchlevels {

struct ShippedLevel {
    std::string Name;
    std::string Text;
    SolverLevel Model;
};

inline std::vector<ShippedLevel> LoadShippedLevels() {
    std::vector<ShippedLevel> levels;
    const LevelCatalogue catalogue =
        LoadLevelCatalogue(std::string(TINTROVE_SOURCE_DIR) + "/data/Levels");
    for (const LevelFilesPerStep& group : catalogue.Groups) {
        for (const LevelFiles& files : group.LevelMetas) {
            const LevelParseResult parsed = ParseLevelText(files.LevelText.Text);
            std::string error;
            if (parsed.IsOk()) {
                if (std::optional<SolverLevel> model =
                        SolverLevel::FromMetadata(parsed.GetMetadata(), error)) {
                    levels.push_back({files.LevelText.Name, files.LevelText.Text, *model});
                }
            }
        }
    }
    return levels;
}

} // namespace tintrove::benchlevels
