// Reads the level catalogue and the colour names from the data folder, listing
// whatever cannot be read among the data's errors; or wraps one given level.
#include "core/GameData.h"

#include "core/LevelId.h"
#include "core/LevelPlayOrder.h"
#include "platform/assets/AssetFiles.h"

namespace tintrove {

namespace {

// The file's full path becomes the asset's name as well as the start of the error line. On a
// failed read, ColorsDB keeps its default value and loading goes on.
void LoadColorNames(const std::string& dataFolder, GameData& data) {
    const std::string path = JoinPath(dataFolder, "Levels/ColorsDB.txt");
    std::string error;
    if (std::optional<std::string> text = ReadTextFile(path, error)) {
        data.ColorsDB = {path, std::move(*text)};
    } else {
        data.Errors.push_back(path + ": cannot read: " + error);
    }
}

// Where the shipped play order plays the level file of this name, or 0 when
// the catalogue does not list it (or cannot be read).
int32_t ShippedLevelIdx(const std::string& dataFolder, const std::string& name) {
    std::string error;
    const std::string path = JoinPath(dataFolder, "Levels/Catalogue.txt");
    const std::optional<std::string> text = ReadTextFile(path, error);
    if (!text) {
        return 0;
    }
    // The groups below hold pointers into this object's Lines, so it must stay alive and unchanged
    // until the search ends.
    const CatalogueText catalogue = ParseCatalogueText(*text, path);
    std::vector<std::vector<const CatalogueLine*>> groups;
    for (const CatalogueLine& line : catalogue.Lines) {
        if (line.OpensGroup) {
            groups.emplace_back();
        } else if (!groups.empty()) {
            // Levels listed before the first group are dropped here, just as
            // LoadLevelCatalogueText leaves them out, so they take up no place in the order.
            groups.back().push_back(&line);
        }
    }
    std::vector<size_t> sizes;
    for (const auto& group : groups) {
        sizes.push_back(group.size());
    }
    const LevelId wanted = LevelId::Catalogue(name);
    const std::vector<PlaySlot> slots = PlayOrderSlots(sizes);
    // The position in the slots is the level index: if slot 4 holds group 1, index 0, the first
    // level of the second group gets 4.
    for (size_t i = 0; i < slots.size(); ++i) {
        if (LevelId::Catalogue(groups[slots[i].Group][slots[i].Index]->TextPath) == wanted) {
            return static_cast<int32_t>(i);
        }
    }
    return 0;
}

} // namespace

GameData LoadGameData(const std::string& dataFolder) {
    GameData data;
    data.Catalogue = LoadLevelCatalogue(JoinPath(dataFolder, "Levels"));
    data.Errors = data.Catalogue.Errors;
    // Added only when nothing else was reported, since an unreadable catalogue or a bad line
    // already explains why no level loaded.
    if (data.Errors.empty() && data.Catalogue.LevelCount() == 0) {
        data.Errors.push_back(JoinPath(dataFolder, "Levels/Catalogue.txt") + ": lists no level");
    }
    LoadColorNames(dataFolder, data);
    std::string dailyError;
    // A failed read adds nothing to Errors, so the missing text does not count as a problem.
    if (std::optional<std::string> text =
            ReadTextFile(JoinPath(dataFolder, "Levels/DailyMadeAhead.txt"), dailyError)) {
        data.DailyMadeAhead = std::move(*text);
    }
    return data;
}

GameData SingleLevelGameData(const std::string& dataFolder, const std::string& name,
                             std::string levelText, LevelId id) {
    GameData data;
    LevelFilesPerStep group;
    LevelFiles level;
    level.LevelText = {name, std::move(levelText)};
    level.Id = std::move(id);
    // Asked after the id has moved into the level and before the level itself moves into the
    // group; at any other point it would read a moved-from object.
    const bool fromFile = !level.Id.IsSet();
    group.LevelMetas.push_back(std::move(level));
    data.Catalogue.Groups.push_back(std::move(group));
    if (!dataFolder.empty()) {
        LoadColorNames(dataFolder, data);
        // A level with an id of its own is not looked up, even if its name matches a shipped file.
        data.FirstLevelIdx = fromFile ? ShippedLevelIdx(dataFolder, name) : 0;
    }
    return data;
}

} // namespace tintrove
