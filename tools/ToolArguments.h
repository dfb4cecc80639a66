// What the authoring tools share on their command lines: strict whole numbers
// (all of the word, no sign, no trailing text) and one form for a bad command
// line, "TOOL: bad arguments: WHY" followed by the usage.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tintrove::tools {

inline bool ParseWholeNumber(std::string_view text, uint64_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

inline bool IsHelp(std::string_view word) {
    return word == "-h" || word == "--help";
}

// Returns 2, the exit code of a bad command line.
inline int BadArguments(const char* tool, const std::string& why, const char* usage) {
    std::fprintf(stderr, "%s: bad arguments: %s\n%s\n", tool, why.c_str(), usage);
    return 2;
}

} // namespace tintrove::tools
