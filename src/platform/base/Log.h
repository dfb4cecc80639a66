// The platform log: info, warning and error lines. Tests read the lines back,
// `tintrove replay` prints the errors, and a front end may echo every line.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tintrove {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel Level = LogLevel::Info;
    std::string Text;
};

class Log {
public:
    // The newest lines are kept; older ones drop out so a long session stays small.
    static constexpr size_t MaxKeptLines = 4096;

    void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }
    // The error line of a broken precondition of the engine, reported first
    // (platform/base/Check.h), which stops a development build there.
    void BrokenPrecondition(const char* file, int line, std::string text);
    void Write(LogLevel level, std::string text);

    const std::deque<LogLine>& Lines() const { return KeptLines; }
    std::vector<std::string> Errors() const;
    size_t ErrorCount() const { return ErrorsWritten; }
    void Clear();

    // Called for every line as it is written (a front end prints them).
    void SetEcho(std::function<void(const LogLine&)> echo) { Echo = std::move(echo); }

private:
    std::deque<LogLine> KeptLines;
    size_t ErrorsWritten = 0;
    std::function<void(const LogLine&)> Echo;
};

} // namespace tintrove
