// The progress backup on the command line, on the game's settings file.
#include "frontends/desktop/ProgressCommand.h"

#include "core/GameData.h"
#include "core/LevelShareCode.h"
#include "core/LevelsManager.h"
#include "frontends/desktop/DataDirectory.h"
#include "platform/assets/AssetFiles.h"
#include "platform/scene/Scene.h"
#include "platform/storage/FileSettingsStore.h"
#include "progress/ProgressBackup.h"

#include <chrono>
#include <cstdlib>
#include <optional>

namespace tintrove {

namespace {

// An empty Code or DataDirectory means that the word was not given.
struct Options {
    bool Import = false;
    std::string Code;
    std::string DataDirectory;
};

// Reads the words in a fixed order: the action, for import its code, then the options. It returns
// nullopt with the reason in `problem`, which stays untouched on success. For `import ABC
// --data-dir d`, i goes from 0 to 1 past the action and to 2 past the code, and the loop then
// takes the option and its folder together.
std::optional<Options> Parse(const std::vector<std::string>& args, std::string& problem) {
    Options options;
    size_t i = 0;
    if (args.empty() || (args[0] != "export" && args[0] != "import")) {
        problem = args.empty() ? "say export or import" : "unknown action " + args[0];
        return std::nullopt;
    }
    options.Import = args[i++] == "import";
    if (options.Import) {
        // An option in the code's place is not taken for a code, so `import --data-dir d` is told
        // that the code is missing.
        if (i >= args.size() || args[i].starts_with("--")) {
            problem = "import needs the CODE";
            return std::nullopt;
        }
        options.Code = args[i++];
    }
    for (; i < args.size(); ++i) {
        // The empty DataDirectory doubles as "not given yet", so a second --data-dir falls through
        // to the error below, as does one with an empty folder or none.
        if (args[i] == "--data-dir" && i + 1 < args.size() && !args[i + 1].empty() &&
            options.DataDirectory.empty()) {
            options.DataDirectory = args[++i];
        } else {
            problem = args[i] == "--data-dir" ? "--data-dir needs one folder"
                                              : "unknown argument " + args[i];
            return std::nullopt;
        }
    }
    return options;
}

// Progress an older build stored by place moves to the level ids, as the game
// itself does when its catalogue is built: the catalogue is built here too.
void BringUpToDate(SettingsStore& store) {
    const GameData data = LoadGameData(FindDataFolder());
    // The scene works on the caller's store, so whatever the build moves is there when Run goes on
    // to export or merge.
    Scene scene(store);
    scene.Build([&](Scene& s) {
        s.CreateNode("LevelsManager").AddComponent<LevelsManager>().LevelMetasPerStep =
            data.Catalogue.Groups;
    });
}

} // namespace

int ProgressCommand::Run(const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err) {
    std::string problem;
    const std::optional<Options> options = Parse(args, problem);
    if (!options) {
        err << "tintrove: progress: bad arguments: " << problem << '\n' << Usage << '\n';
        return 2;
    }
    // std::getenv gives null for an unset variable and that null is passed on as it is. An empty
    // result means that no folder was settled on, with the reason in `problem`.
    const std::string dataDirectory = ResolveDataDirectory(
        options->DataDirectory, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), problem);
    if (dataDirectory.empty()) {
        err << "tintrove: progress: " << problem << '\n';
        return 2;
    }
    FileSettingsStore store(SettingsFileIn(dataDirectory));
    const FileSettingsStore::OpenResult opened = store.Open(std::chrono::seconds(5));
    // Export only has to read, so a store that cannot be written stops an import alone, before
    // anything is merged.
    if (opened.Status == FileSettingsStore::OpenStatus::Unreadable ||
        (options->Import && !store.CanWrite())) {
        err << "tintrove: progress: " << opened.Message << '\n';
        return 1;
    }
    // A problem that does not stop the run still goes to `err`, which keeps `out` to the backup
    // code or the merge summary.
    if (opened.Problem) {
        err << "tintrove: progress: " << opened.Message << '\n';
    }
    if (store.CanWrite()) {
        BringUpToDate(store);
    }
    if (!options->Import) {
        out << ProgressBackup::Export(store) << '\n';
        // The stream's state becomes the exit code, so a failed write of the code is not reported
        // as success.
        return out ? 0 : 1;
    }
    const ProgressBackup::ImportResult result = ProgressBackup::Import(store, options->Code);
    if (!result.Error.empty()) {
        err << "tintrove: progress: " << LevelShareCode::NameInMessages(options->Code)
            << ": backup refused: " << result.Error << '\n';
        return 2;
    }
    if (!result.SaveError.empty()) {
        err << "tintrove: progress: cannot store the merged progress: " << result.SaveError << '\n';
        return 1;
    }
    // With Changed 1 and LeftOut 2 the line reads "merged: 1 value improved, 2 this game does not
    // keep left out".
    out << "merged: " << result.Changed << (result.Changed == 1 ? " value" : " values")
        << " improved";
    if (result.LeftOut > 0) {
        out << ", " << result.LeftOut << " this game does not keep left out";
    }
    out << '\n';
    return out ? 0 : 1;
}

} // namespace tintrove
