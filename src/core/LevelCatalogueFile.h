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

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

struct LevelCatalogue {
    std::vector<LevelFilesPerStep> Groups;
    // One line per problem: "FILE:LINE: what is wrong". Empty when it all loaded.
    std::vector<std::string> Errors;

    size_t LevelCount() const;
};

// One entry of the catalogue text as written, before any listed file is read.
struct CatalogueLine {
    int LineNumber = 0;
    bool OpensGroup = false; // `group STEPS`; otherwise `level TEXT PICTURE [ANIMATION]`
    int32_t Steps = 0;
    std::string TextPath;
    std::string PicturePath;
    std::string Animation;
};

struct CatalogueText {
    std::vector<CatalogueLine> Lines;
    // "FILE:LINE: what is wrong" for every line that is not an entry.
    std::vector<std::string> Errors;
};

// Reads the catalogue's own text (named `catalogueFile` in messages): the
// entries in order, every path checked to stay inside the levels folder.
CatalogueText ParseCatalogueText(std::string_view text, const std::string& catalogueFile);

// Reads `catalogueFile` (a name inside `levelsFolder`) and the files it lists.
LevelCatalogue LoadLevelCatalogue(const std::string& levelsFolder,
                                  const std::string& catalogueFile = "Catalogue.txt");
// The same for a catalogue text already read.
LevelCatalogue LoadLevelCatalogueText(const std::string& levelsFolder,
                                      const std::string& catalogueFile, std::string_view text);

} // namespace tintrove
