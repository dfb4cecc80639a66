// The settings store opening a real file: a file it reads stays as it was; a
// file with damaged lines is kept aside whole and rewritten with its good lines
// only; a file it cannot read is moved aside whole, never overwritten or lost.
#include "FuzzCheck.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/SettingsText.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tintrove;
    namespace fs = std::filesystem;
    static const fs::path folder =
        fs::temp_directory_path() / ("tintrove-fuzz-settings-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "settings.txt";
    const std::string bytes(fuzz::AsText(data, size));
    {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    FileSettingsStore store(file.string());
    const FileSettingsStore::OpenResult opened = store.Open();
    switch (opened.Status) {
    case FileSettingsStore::OpenStatus::Loaded:
        fuzz::Check(ReadAll(file) == bytes, "a file that loads is left as it was");
        break;
    case FileSettingsStore::OpenStatus::RepairedDamagedLines: {
        fuzz::Check(!opened.MovedAsidePath.empty() && ReadAll(opened.MovedAsidePath) == bytes,
                    "the original of a repaired file is kept aside whole");
        const ParsedSettingsText now = ParseSettingsText(ReadAll(file));
        fuzz::Check(now.Unusable.empty() && now.DroppedLines.empty(),
                    "a repaired file reads clean");
        // Compared as written text: a stored nan is never equal to itself.
        fuzz::Check(SerializeSettingsText(now.Entries) ==
                        SerializeSettingsText(ParseSettingsText(bytes).Entries),
                    "a repaired file keeps every good line");
        break;
    }
    case FileSettingsStore::OpenStatus::RecoveredFromCorrupt:
        fuzz::Check(!opened.MovedAsidePath.empty() && ReadAll(opened.MovedAsidePath) == bytes,
                    "a damaged file is kept aside whole");
        fuzz::Check(!opened.Message.empty(), "the move is reported");
        break;
    case FileSettingsStore::OpenStatus::CreatedNew:
    case FileSettingsStore::OpenStatus::Unreadable:
    case FileSettingsStore::OpenStatus::InUse: // no other process holds this file
        fuzz::Check(false, "a plain file that exists is read");
        break;
    }
    fs::remove_all(folder);
    return 0;
}
