// Where the desktop game keeps the player's settings and progress:
// `--data-dir DIR` when given, else $XDG_DATA_HOME/tintrove, else
// ~/.local/share/tintrove.
#pragma once

#include <string>

namespace tintrove {

// The folder, or "" with `error` set when there is no way to name one (no
// override, no XDG_DATA_HOME and no HOME). The environment values may be null.
std::string ResolveDataDirectory(const std::string& overrideDir, const char* xdgDataHome,
                                 const char* home, std::string& error);
// The settings file inside the data folder.
std::string SettingsFileIn(const std::string& dataDirectory);

} // namespace tintrove
