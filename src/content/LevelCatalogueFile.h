// The level catalogue file: our stand-in for the level groups a scene editor
// would hold. It lists the groups in order, each with its step count and its
// levels' text, picture and animation, as paths inside the levels folder:
//
//     # comment
//     group 3
//     level Level_0001.txt Images/Level_0001.png bounce
//
// `group STEPS` opens a group; `level TEXT PICTURE [ANIMATION]` adds a level to
// the group opened last. Loading reads every level text and checks that every
// picture exists, so a broken install is reported at start, file by file.
#pragma once

#include "core/LevelFiles.h"

#include <string>
#include <vector>

namespace tintrove {

struct LevelCatalogue {
    std::vector<LevelFilesPerStep> Groups;
    // One line per problem: "FILE:LINE: what is wrong". Empty when it all loaded.
    std::vector<std::string> Errors;

    size_t LevelCount() const;
};

// Reads `catalogueFile` (a name inside `levelsFolder`) and the files it lists.
LevelCatalogue LoadLevelCatalogue(const std::string& levelsFolder,
                                  const std::string& catalogueFile = "Catalogue.txt");

} // namespace tintrove
