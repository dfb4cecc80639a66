/*
 * Keeps the newest lines in a bounded queue and counts errors apart from it, so ErrorCount can
 * exceed what Errors returns once old lines have dropped out.
 */
#include "platform/base/Log.h"

#include "platform/base/Check.h"

namespace tintrove {

void Log::Write(LogLevel level, std::string text) {
    if (level == LogLevel::Error) {
        ++ErrorsWritten;
    }
    if (KeptLines.size() == MaxKeptLines) {
        KeptLines.pop_front();
    }
    KeptLines.push_back({level, std::move(text)});
    if (Echo) {
        Echo(KeptLines.back());
    }
}

void Log::BrokenPrecondition(const char* file, int line, std::string text) {
    // Comes first because it only views the text, which Error then moves away.
    tintrove::BrokenPrecondition(file, line, text);
    Error(std::move(text));
}

std::vector<std::string> Log::Errors() const {
    std::vector<std::string> errors;
    for (const LogLine& line : KeptLines) {
        if (line.Level == LogLevel::Error) {
            errors.push_back(line.Text);
        }
    }
    return errors;
}

void Log::Clear() {
    KeptLines.clear();
    ErrorsWritten = 0;
}

} // namespace tintrove
