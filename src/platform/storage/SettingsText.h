// The settings text format, read and written without touching any file, so the
// file store on the desktop and a store in browser storage keep the very same
// text, and a damaged text costs only its damaged lines.
#pragma once

#include "platform/storage/SettingsValues.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

// The text is one entry per line, every line ending in '\n':
//
//     tintrove-settings 1
//     int Coins 120
//     float MusicVolume 0.8
//
// The first line names the format and its version. Each entry is its kind
// (`int` or `float`), the key and the value, separated by single spaces, with
// the keys in byte order so the same values always give the same text. Ints
// are decimal; floats are the shortest decimal text that reads back to the
// very same float (`inf`, `-inf` and `nan` included), independent of the
// locale.
//
// Reading trusts nothing it cannot check:
//  - A text without that exact first line (empty, another version, another
//    program's file, a first line cut short) is unusable as a whole: nothing in
//    it is read, since its lines may mean something else.
//  - After a good first line, a damaged line is left out alone and every other
//    line is kept: a line that is not `KIND KEY VALUE`, an unknown kind, a key
//    that may not be stored, a value that does not read whole as its kind (an
//    `int` holding `0.5`, a `float` holding `abc`, a number out of range), and a
//    key already given by an earlier line (the earlier line is kept).
//  - A last line without its line end is left out even when it reads, because
//    a value cut short can still look whole (`12` from `120`).
struct ParsedSettingsText {
    // Every entry that was read.
    SettingsValues::Map Entries;
    // Why the text is unusable as a whole; empty when it is a settings text.
    std::string Unusable;
    // Why each of the first MaxReportedLines damaged lines was left out, in
    // text order, naming the line ("line 3 \"float music_volume abc\": ...").
    std::vector<std::string> DroppedLines;
    // All the damaged lines left out, reported or not.
    size_t DroppedLineCount = 0;

    static constexpr size_t MaxReportedLines = 8;

    bool IsClean() const { return Unusable.empty() && DroppedLineCount == 0; }
    // The reasons joined into one sentence part, with the count of the rest.
    std::string DroppedLinesText() const;
};

ParsedSettingsText ParseSettingsText(std::string_view text);
// The whole text or nothing, for a store that keeps a damaged text aside whole:
// true with `entries` filled only when the text is clean; otherwise `why` says
// what is wrong (the first damaged line) and `entries` is left as it was.
bool ParseSettingsText(std::string_view text, SettingsValues::Map& entries, std::string& why);
// Expects keys that pass SettingsValues::CheckKey, as every stored key does.
std::string SerializeSettingsText(const SettingsValues::Map& entries);

} // namespace tintrove
