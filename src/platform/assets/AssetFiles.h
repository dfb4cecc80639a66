// Reading the files the game ships with (levels, colour names, pictures) from
// its data folder, and keeping outside text from steering a path anywhere else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintrove {

// The most ReadTextFile reads unless told otherwise: far above any shipped file.
inline constexpr int64_t MaxTextFileBytes = int64_t{16} << 20;

// The whole file, or nullopt with `error` set to the reason (the system's
// words, or "not a regular file", "larger than N bytes"). Only a regular file
// of at most `maxBytes` is read; it is opened without blocking, so a FIFO or a
// device never stalls or floods the reader.
std::optional<std::string> ReadTextFile(const std::string& path, std::string& error,
                                        int64_t maxBytes = MaxTextFileBytes);
bool FileExists(const std::string& path);

// True for a plain relative path that stays inside its folder: not empty, not
// absolute, no ".." or "." piece, no backslash and no control characters.
bool IsSafeRelativePath(std::string_view path);

// Joins a folder and a relative path with one '/'.
std::string JoinPath(std::string_view folder, std::string_view relative);

// The folder that holds the shipped data ("data/" with "Levels/" inside):
// $TINTROVE_DATA when set, else "data" beside the executable or one folder
// above it (a build folder inside the source tree), else the source tree the
// binary was built from. Empty when none exists.
std::string FindDataFolder();

} // namespace tintrove
