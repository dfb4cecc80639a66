// Settings file text: what the store reads it writes back as a text that
// reads to the same values, byte for byte.
#include "FuzzCheck.h"
#include "platform/storage/FileSettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tintrove;
    SettingsValues::Map entries;
    std::string why;
    if (!FileSettingsStore::ParseText(fuzz::AsText(data, size), entries, why)) {
        fuzz::Check(!why.empty(), "a refused text says why");
        return 0;
    }
    const std::string written = FileSettingsStore::SerializeText(entries);
    SettingsValues::Map again;
    fuzz::Check(FileSettingsStore::ParseText(written, again, why), "a written file reads back");
    fuzz::Check(FileSettingsStore::SerializeText(again) == written, "the same values");
    fuzz::Check(again.size() == entries.size(), "every value kept");
    return 0;
}
