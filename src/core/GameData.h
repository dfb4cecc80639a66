// What the game reads from its data folder before the scene is built: the
// level catalogue with every level's text and picture path, and the colour
// names text.
#pragma once

#include "core/LevelCatalogueFile.h"
#include "core/LevelId.h"
#include "platform/assets/TextAsset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tintrove {

struct GameData {
    LevelCatalogue Catalogue;
    TextAsset ColorsDB;
    // The level index the catalogue's first level stands at (LevelsManager's
    // FirstLevelIdx): 0 but for one shipped level played alone.
    int32_t FirstLevelIdx = 0;
    // The proven levels the daily level falls back to (Levels/DailyMadeAhead.txt,
    // one level text a line); empty when the file is missing, which only
    // matters on a day the daily level cannot be made.
    std::string DailyMadeAhead;
    // Every problem found, one line each; the game does not start with any.
    std::vector<std::string> Errors;
};

// `dataFolder` holds "Levels/" with the catalogue, the levels and ColorsDB.txt.
GameData LoadGameData(const std::string& dataFolder);

// One level on its own (the tools play a single level file): a catalogue of
// one group holding it, with no picture. A level the shipped catalogue lists
// under the same file name stands at its place in the play order, so it is
// numbered, named and keyed as in the game.
// `id` names a level of another source (a share code's); unset, the file's
// name does.
GameData SingleLevelGameData(const std::string& dataFolder, const std::string& name,
                             std::string levelText, LevelId id = {});

} // namespace tintrove
