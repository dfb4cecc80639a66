// Settings file text: what the store reads, line by line, it writes back as a
// clean text that reads to the same values, byte for byte; a text it cannot
// use at all, or a line it leaves out, says why.
#include "FuzzCheck.h"
#include "platform/storage/SettingsText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tintrove;
    const ParsedSettingsText read = ParseSettingsText(fuzz::AsText(data, size));
    if (!read.Unusable.empty()) {
        fuzz::Check(read.Entries.empty(), "an unusable text gives no values");
        return 0;
    }
    for (const std::string& dropped : read.DroppedLines) {
        fuzz::Check(!dropped.empty(), "a line left out says why");
    }
    const std::string written = SerializeSettingsText(read.Entries);
    const ParsedSettingsText again = ParseSettingsText(written);
    fuzz::Check(again.Unusable.empty() && again.DroppedLines.empty(), "a written file reads clean");
    fuzz::Check(SerializeSettingsText(again.Entries) == written, "the same values");
    fuzz::Check(again.Entries.size() == read.Entries.size(), "every value kept");
    return 0;
}
