// What the game reads from its data folder before the scene is built: the
// level catalogue with every level's text and picture path, and the colour
// names text.
#pragma once

#include "core/LevelCatalogueFile.h"
#include "platform/assets/TextAsset.h"

#include <string>
#include <vector>

namespace tintrove {

struct GameData {
    LevelCatalogue Catalogue;
    TextAsset ColorsDB;
    // Every problem found, one line each; the game does not start with any.
    std::vector<std::string> Errors;
};

// `dataFolder` holds "Levels/" with the catalogue, the levels and ColorsDB.txt.
GameData LoadGameData(const std::string& dataFolder);

// One level on its own (the tools play a single level file): a catalogue of
// one group holding it, with no picture.
GameData SingleLevelGameData(const std::string& dataFolder, const std::string& name,
                             std::string levelText);

} // namespace tintrove
