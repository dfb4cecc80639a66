// Reads the level catalogue and the colour names from the data folder, listing
// whatever cannot be read among the data's errors; or wraps one given level.
#include "core/GameData.h"

#include "platform/assets/AssetFiles.h"

namespace tintrove {

namespace {

void LoadColorNames(const std::string& dataFolder, GameData& data) {
    const std::string path = JoinPath(dataFolder, "Levels/ColorsDB.txt");
    std::string error;
    if (std::optional<std::string> text = ReadTextFile(path, error)) {
        data.ColorsDB = {path, std::move(*text)};
    } else {
        data.Errors.push_back(path + ": cannot read: " + error);
    }
}

} // namespace

GameData LoadGameData(const std::string& dataFolder) {
    GameData data;
    data.Catalogue = LoadLevelCatalogue(JoinPath(dataFolder, "Levels"));
    data.Errors = data.Catalogue.Errors;
    if (data.Errors.empty() && data.Catalogue.LevelCount() == 0) {
        data.Errors.push_back(JoinPath(dataFolder, "Levels/Catalogue.txt") + ": lists no level");
    }
    LoadColorNames(dataFolder, data);
    return data;
}

GameData SingleLevelGameData(const std::string& dataFolder, const std::string& name,
                             std::string levelText) {
    GameData data;
    LevelFilesPerStep group;
    LevelFiles level;
    level.LevelText = {name, std::move(levelText)};
    group.LevelMetas.push_back(std::move(level));
    data.Catalogue.Groups.push_back(std::move(group));
    if (!dataFolder.empty()) {
        LoadColorNames(dataFolder, data);
    }
    return data;
}

} // namespace tintrove
