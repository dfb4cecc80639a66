// Parses the level catalogue file line by line; every bad line is reported
// with its number while the good entries still load.
#include "content/LevelCatalogueFile.h"

#include "platform/assets/AssetFiles.h"

#include <charconv>
#include <sstream>

namespace tintrove {

namespace {

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream stream(line);
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

bool ParseSteps(const std::string& text, int32_t& steps) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, steps);
    return error == std::errc() && stop == end;
}

} // namespace

size_t LevelCatalogue::LevelCount() const {
    size_t count = 0;
    for (const LevelFilesPerStep& group : Groups) {
        count += group.LevelMetas.size();
    }
    return count;
}

LevelCatalogue LoadLevelCatalogue(const std::string& levelsFolder,
                                  const std::string& catalogueFile) {
    LevelCatalogue catalogue;
    std::string readError;
    const std::optional<std::string> text =
        ReadTextFile(JoinPath(levelsFolder, catalogueFile), readError);
    if (!text) {
        catalogue.Errors.push_back(JoinPath(levelsFolder, catalogueFile) +
                                   ": cannot read: " + readError);
        return catalogue;
    }

    std::istringstream lines(*text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        const std::string where = catalogueFile + ":" + std::to_string(lineNumber) + ": ";
        const std::vector<std::string> words = SplitWords(line);
        if (words.empty() || words[0].front() == '#') {
            continue;
        }
        if (words[0] == "group") {
            LevelFilesPerStep group;
            if (words.size() != 2 || !ParseSteps(words[1], group.Steps)) {
                catalogue.Errors.push_back(where + "expected 'group STEPS'");
                continue;
            }
            catalogue.Groups.push_back(std::move(group));
            continue;
        }
        if (words[0] != "level") {
            catalogue.Errors.push_back(where + "unknown entry '" + words[0] + "'");
            continue;
        }
        if (words.size() < 3 || words.size() > 4) {
            catalogue.Errors.push_back(where + "expected 'level TEXT PICTURE [ANIMATION]'");
            continue;
        }
        if (catalogue.Groups.empty()) {
            catalogue.Errors.push_back(where + "a level before the first group");
            continue;
        }
        const std::string& textPath = words[1];
        const std::string& picturePath = words[2];
        if (!IsSafeRelativePath(textPath) || !IsSafeRelativePath(picturePath)) {
            catalogue.Errors.push_back(where + "paths must stay inside the levels folder");
            continue;
        }
        LevelFiles files;
        const std::string textFile = JoinPath(levelsFolder, textPath);
        std::optional<std::string> levelText = ReadTextFile(textFile, readError);
        if (!levelText) {
            catalogue.Errors.push_back(where + textPath + ": cannot read: " + readError);
            continue;
        }
        files.LevelText = {textPath, std::move(*levelText)};
        files.TargetSprite.Name = picturePath;
        files.TargetSprite.Path = JoinPath(levelsFolder, picturePath);
        if (!FileExists(files.TargetSprite.Path)) {
            catalogue.Errors.push_back(where + picturePath + ": missing picture");
            continue;
        }
        if (words.size() == 4) {
            files.AnimCtrl.Name = words[3];
        }
        catalogue.Groups.back().LevelMetas.push_back(std::move(files));
    }
    return catalogue;
}

} // namespace tintrove
