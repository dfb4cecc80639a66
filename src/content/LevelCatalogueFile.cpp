// Parses the level catalogue file line by line; every bad line is reported
// with its number while the good entries still load.
#include "content/LevelCatalogueFile.h"

#include "core/LevelLimits.h"
#include "platform/assets/AssetFiles.h"

#include <charconv>
#include <sstream>

namespace tintrove {

namespace {

// Splits at whitespace of any kind and length, so a word is never empty and a carriage return at
// the line's end is dropped. A path containing a space comes out as two words.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream stream(line);
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// The whole word must be the number: "3" passes, while "3x" stops before the x and fails, as do
// "+3" and a value too large for int32_t. A minus sign is accepted, so the range is not checked
// here.
bool ParseSteps(const std::string& text, int32_t& steps) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, steps);
    return error == std::errc() && stop == end;
}

} // namespace

// Counts only levels that loaded, since an entry that fails is never added to its group.
size_t LevelCatalogue::LevelCount() const {
    size_t count = 0;
    for (const LevelFilesPerStep& group : Groups) {
        count += group.LevelMetas.size();
    }
    return count;
}

// Checks each line on its own and opens none of the listed files. Whether a level has a group to
// go into is left to LoadLevelCatalogueText, which needs the lines in file order.
CatalogueText ParseCatalogueText(std::string_view text, const std::string& catalogueFile) {
    CatalogueText parsed;
    std::istringstream lines{std::string(text)};
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        const std::string where = catalogueFile + ":" + std::to_string(lineNumber) + ": ";
        const std::vector<std::string> words = SplitWords(line);
        // The empty test must come first, as words[0] does not exist on a blank line. A '#' starts
        // a comment only at the head of a line; further on it is an ordinary word.
        if (words.empty() || words[0].front() == '#') {
            continue;
        }
        CatalogueLine entry;
        entry.LineNumber = lineNumber;
        if (words[0] == "group") {
            if (words.size() != 2 || !ParseSteps(words[1], entry.Steps)) {
                parsed.Errors.push_back(where + "expected 'group STEPS'");
                continue;
            }
            entry.OpensGroup = true;
            parsed.Lines.push_back(std::move(entry));
            continue;
        }
        if (words[0] != "level") {
            parsed.Errors.push_back(where + "unknown entry '" + words[0] + "'");
            continue;
        }
        // The count includes the word "level" itself: three words without an animation, four with
        // one.
        if (words.size() < 3 || words.size() > 4) {
            parsed.Errors.push_back(where + "expected 'level TEXT PICTURE [ANIMATION]'");
            continue;
        }
        // Checked before the loader joins these paths to the levels folder. The animation is not
        // checked because it is kept as a name and never joined to a path here.
        if (!IsSafeRelativePath(words[1]) || !IsSafeRelativePath(words[2])) {
            parsed.Errors.push_back(where + "paths must stay inside the levels folder");
            continue;
        }
        entry.TextPath = words[1];
        entry.PicturePath = words[2];
        if (words.size() == 4) {
            entry.Animation = words[3];
        }
        parsed.Lines.push_back(std::move(entry));
    }
    return parsed;
}

// If the catalogue itself cannot be read, the result has no groups and one error, which carries no
// line number.
LevelCatalogue LoadLevelCatalogue(const std::string& levelsFolder,
                                  const std::string& catalogueFile) {
    std::string readError;
    const std::optional<std::string> text =
        ReadTextFile(JoinPath(levelsFolder, catalogueFile), readError);
    if (!text) {
        LevelCatalogue catalogue;
        catalogue.Errors.push_back(JoinPath(levelsFolder, catalogueFile) +
                                   ": cannot read: " + readError);
        return catalogue;
    }
    return LoadLevelCatalogueText(levelsFolder, catalogueFile, *text);
}

LevelCatalogue LoadLevelCatalogueText(const std::string& levelsFolder,
                                      const std::string& catalogueFile, std::string_view text) {
    CatalogueText parsed = ParseCatalogueText(text, catalogueFile);
    LevelCatalogue catalogue;
    // Parse errors come first and loading errors are appended after them, so the list as a whole
    // need not follow line order.
    catalogue.Errors = std::move(parsed.Errors);
    for (CatalogueLine& entry : parsed.Lines) {
        const std::string where = catalogueFile + ":" + std::to_string(entry.LineNumber) + ": ";
        if (entry.OpensGroup) {
            LevelFilesPerStep group;
            group.Steps = entry.Steps;
            catalogue.Groups.push_back(std::move(group));
            continue;
        }
        // Guards the Groups.back() below, which is undefined on an empty vector.
        if (catalogue.Groups.empty()) {
            catalogue.Errors.push_back(where + "a level before the first group");
            continue;
        }
        LevelFiles files;
        std::string readError;
        std::optional<std::string> levelText = ReadTextFile(
            JoinPath(levelsFolder, entry.TextPath), readError, LevelLimits::MaxLevelTextBytes);
        if (!levelText) {
            catalogue.Errors.push_back(where + entry.TextPath + ": cannot read: " + readError);
            continue;
        }
        files.LevelText = {entry.TextPath, std::move(*levelText)};
        files.TargetSprite.Name = entry.PicturePath;
        files.TargetSprite.Path = JoinPath(levelsFolder, entry.PicturePath);
        // Only the picture's existence is tested; its contents are not read here.
        if (!FileExists(files.TargetSprite.Path)) {
            catalogue.Errors.push_back(where + entry.PicturePath + ": missing picture");
            continue;
        }
        files.AnimCtrl.Name = std::move(entry.Animation);
        // Reached only when text and picture both passed, so no half-filled level is stored. A
        // group whose levels all fail stays in the list, empty.
        catalogue.Groups.back().LevelMetas.push_back(std::move(files));
    }
    return catalogue;
}

} // namespace tintrove
