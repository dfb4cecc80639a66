/*
 * Takes the first usable of three folder sources in a fixed order, with an empty string as the
 * sign of failure, and derives the settings path from the folder found.
 */
#include "frontends/desktop/DataDirectory.h"

#include "platform/assets/AssetFiles.h"

namespace tintrove {

std::string ResolveDataDirectory(const std::string& overrideDir, const char* xdgDataHome,
                                 const char* home, std::string& error) {
    if (!overrideDir.empty()) {
        return overrideDir;
    }
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return JoinPath(xdgDataHome, "tintrove");
    }
    // An empty HOME is treated like a missing one.
    if (home != nullptr && home[0] != '\0') {
        return JoinPath(home, ".local/share/tintrove");
    }
    error = "no folder for settings: set HOME or XDG_DATA_HOME, or pass --data-dir DIR";
    return {};
}

std::string SettingsFileIn(const std::string& dataDirectory) {
    return JoinPath(dataDirectory, "settings.txt");
}

} // namespace tintrove
