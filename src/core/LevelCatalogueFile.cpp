// Parses the level catalogue file line by line; every bad line is reported
// with its number while the good entries still load.
#include "core/LevelCatalogueFile.h"

#include "core/LevelLimits.h"
#include "platform/assets/AssetFiles.h"

#include <algorithm>
#include <charconv>

namespace tintrove {

namespace {

// The words of a line, cut at white space as the stream extraction of the C
// locale would cut them.
std::vector<std::string_view> SplitWords(std::string_view line) {
    // Carriage return counts as white space, so "group 3\r" from a file with Windows line ends
    // still gives "group" and "3".
    constexpr std::string_view space = " \t\n\v\f\r";
    std::vector<std::string_view> words;
    for (size_t start = line.find_first_not_of(space); start != std::string_view::npos;) {
        const size_t end = line.find_first_of(space, start);
        words.push_back(line.substr(start, end - start));
        // A last word that runs to the end of the line has no end position; passing that value on
        // to `start` ends the loop.
        start = end == std::string_view::npos ? end : line.find_first_not_of(space, end);
    }
    return words;
}

// The whole word must be the number: "3x" stops at the x and fails, and so do "+3" and a value too
// large for 32 bits, while "-3" passes. "3x" still writes 3 to `steps`, so callers must discard it
// on failure.
bool ParseSteps(std::string_view text, int32_t& steps) {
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

CatalogueText ParseCatalogueText(std::string_view text, const std::string& catalogueFile) {
    CatalogueText parsed;
    int lineNumber = 0;
    // A last line without a line feed ends at the text's size, and `start` then moves past it. A
    // final line feed opens no extra line: "a\n" has size 2, and `start` is 2 after its only line.
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::vector<std::string_view> words = SplitWords(text.substr(start, end - start));
        start = end + 1;
        // Counted before blank and comment lines are skipped, so that messages give the line's
        // real place in the file.
        ++lineNumber;
        // The empty test must come first, as words[0] does not exist on a blank line. Only a
        // line's first word can start a comment; "group 3 # easy" has four words and is refused.
        if (words.empty() || words[0].front() == '#') {
            continue;
        }
        const std::string where = catalogueFile + ":" + std::to_string(lineNumber) + ": ";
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
            parsed.Errors.push_back(where + "unknown entry '" + std::string(words[0]) + "'");
            continue;
        }
        // The count includes the keyword itself. Since words are cut at white space, a path
        // containing a space would be taken for two words.
        if (words.size() < 3 || words.size() > 4) {
            parsed.Errors.push_back(where + "expected 'level TEXT PICTURE [ANIMATION]'");
            continue;
        }
        // Checked before the entry is kept, because LoadLevelCatalogueText joins both paths to the
        // levels folder and looks them up on disk.
        if (!IsSafeRelativePath(words[1]) || !IsSafeRelativePath(words[2])) {
            parsed.Errors.push_back(where + "paths must stay inside the levels folder");
            continue;
        }
        // The words are views into the caller's text; copying them lets the entries outlive it.
        entry.TextPath = std::string(words[1]);
        entry.PicturePath = std::string(words[2]);
        if (words.size() == 4) {
            entry.Animation = std::string(words[3]);
        }
        parsed.Lines.push_back(std::move(entry));
    }
    return parsed;
}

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
    catalogue.Errors = std::move(parsed.Errors);
    for (CatalogueLine& entry : parsed.Lines) {
        const std::string where = catalogueFile + ":" + std::to_string(entry.LineNumber) + ": ";
        // A group line that failed to parse opens nothing, so the levels below it join the
        // previous group, or are refused if there is none.
        if (entry.OpensGroup) {
            LevelFilesPerStep group;
            group.Steps = entry.Steps;
            catalogue.Groups.push_back(std::move(group));
            continue;
        }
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
        // Only the picture's existence is tested; it is not opened. The level joins its group
        // after this last check, so no group holds a half-filled level.
        if (!FileExists(files.TargetSprite.Path)) {
            catalogue.Errors.push_back(where + entry.PicturePath + ": missing picture");
            continue;
        }
        files.AnimCtrl.Name = std::move(entry.Animation);
        catalogue.Groups.back().LevelMetas.push_back(std::move(files));
    }
    return catalogue;
}

} // namespace tintrove
