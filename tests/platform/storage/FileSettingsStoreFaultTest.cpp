// Saves that fail part-way, on purpose: any one of the file-system calls of a
// save failing at its k-th use, a disk that fills up, and processes killed at
// random moments of their saves. The file on disk is always the old one or the
// new one, the failure is reported, and the next save catches up.
#include "../../support/TempFiles.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/SettingsText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tintrove {
namespace {

namespace fs = std::filesystem;
using Status = FileSettingsStore::OpenStatus;

using testsupport::Contains;

std::string ReadBytes(const std::string& path) {
    return testsupport::ReadBytes(path).value_or("");
}

enum class Call { Create, Write, Sync, Close, Rename, SyncFolder };

// The real file system, except that the Nth call of one kind fails with a
// chosen error, writes may be cut into pieces, and the disk may be nearly full.
class FaultyFiles : public PosixSettingsFileSystem {
public:
    struct Fault {
        Call On = Call::Write;
        int Nth = 1; // counted from 1 over the store's whole life
        int Error = EIO;
    };

    std::optional<Fault> Planned;
    size_t MaxBytesPerWrite = std::numeric_limits<size_t>::max();
    size_t DiskBytesLeft = std::numeric_limits<size_t>::max();
    // The fault has struck since this was last cleared.
    bool Struck = false;

    int Create(const std::string& path, bool exclusive, int& fd) override {
        return Fails(Call::Create) ? LastFault()
                                   : PosixSettingsFileSystem::Create(path, exclusive, fd);
    }
    int Write(int fd, std::string_view data, size_t& written) override {
        written = 0;
        if (Fails(Call::Write)) {
            return LastFault();
        }
        if (DiskBytesLeft == 0) {
            return ENOSPC;
        }
        const size_t size = std::min({data.size(), MaxBytesPerWrite, DiskBytesLeft});
        const int err = PosixSettingsFileSystem::Write(fd, data.substr(0, size), written);
        DiskBytesLeft -= written;
        return err;
    }
    int Sync(int fd) override {
        return Fails(Call::Sync) ? LastFault() : PosixSettingsFileSystem::Sync(fd);
    }
    int Close(int fd) override {
        const int err = PosixSettingsFileSystem::Close(fd);
        return Fails(Call::Close) ? LastFault() : err;
    }
    int Rename(const std::string& from, const std::string& to) override {
        return Fails(Call::Rename) ? LastFault() : PosixSettingsFileSystem::Rename(from, to);
    }
    int SyncFolder(const std::string& folder) override {
        return Fails(Call::SyncFolder) ? LastFault() : PosixSettingsFileSystem::SyncFolder(folder);
    }

private:
    bool Fails(Call call) {
        const int count = ++Counts[call];
        if (Planned && Planned->On == call && Planned->Nth == count) {
            Struck = true;
            return true;
        }
        return false;
    }
    int LastFault() const { return Planned->Error; }

    std::map<Call, int> Counts;
};

class FileSettingsStoreFaultTest : public ::testing::Test {
protected:
    testsupport::TempFolder Folder{"settings-fault"};
    const std::string Dir = Folder.Path();
    const std::string Path = Dir + "/settings.txt";
};

TEST_F(FileSettingsStoreFaultTest, ASaveThatFailsAtAnyStepKeepsTheOldFileAndTheNextCatchesUp) {
    struct Case {
        const char* Name;
        FaultyFiles::Fault Fault;
        size_t MaxBytesPerWrite;
        const char* Reason; // part of the error that names the failed step
    };
    const size_t Whole = std::numeric_limits<size_t>::max();
    const std::vector<Case> cases = {
        {"cannot create the temporary file", {Call::Create, 1, EMFILE}, Whole, "cannot create"},
        {"the first write fails", {Call::Write, 1, EIO}, Whole, "cannot write"},
        {"the third save's write fails", {Call::Write, 3, EIO}, Whole, "cannot write"},
        {"a write in the middle of a file fails", {Call::Write, 4, ENOSPC}, 16, "No space left"},
        {"the flush fails", {Call::Sync, 2, EIO}, Whole, "cannot flush"},
        {"close reports a delayed write error", {Call::Close, 1, EDQUOT}, Whole, "cannot close"},
        {"the rename fails", {Call::Rename, 2, EIO}, Whole, "cannot rename"},
        {"the folder flush fails", {Call::SyncFolder, 1, EIO}, Whole, "cannot flush folder"},
        // An interrupted write is no failure: it is written again.
        {"a write is interrupted", {Call::Write, 1, EINTR}, 16, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove(Path);
        {
            FileSettingsStore setup(Path);
            setup.Open();
            setup.SetInt("pp_coins_earned", 40);
        }
        FaultyFiles files;
        files.Planned = c.Fault;
        files.MaxBytesPerWrite = c.MaxBytesPerWrite;
        int32_t level = 0;
        {
            FileSettingsStore store(Path, files);
            ASSERT_EQ(store.Open().Status, Status::Loaded);

            // Save after save until the fault strikes.
            std::string before;
            while (!files.Struck && level < 10) {
                before = ReadBytes(Path);
                store.SetInt("pp_levels_cleared", ++level);
                if (!files.Struck) {
                    EXPECT_TRUE(store.LastError().empty()) << store.LastError();
                }
            }
            ASSERT_TRUE(files.Struck);
            const std::string after = ReadBytes(Path);
            if (c.Reason == nullptr) {
                EXPECT_TRUE(store.LastError().empty()) << store.LastError();
            } else {
                EXPECT_TRUE(Contains(store.LastError(), c.Reason)) << store.LastError();
                EXPECT_TRUE(Contains(store.LastError(), std::strerror(c.Fault.Error)))
                    << store.LastError();
                EXPECT_TRUE(Contains(store.LastError(), Path)) << store.LastError();
                EXPECT_TRUE(store.HasUnsavedChanges());
                EXPECT_TRUE(store.LastErrorIsNew());
                EXPECT_EQ(store.LastChangeWritten(), c.Fault.On == Call::SyncFolder);
                if (c.Fault.On == Call::SyncFolder) {
                    // Renamed already: the new file is in place, but it may not
                    // survive a power cut, so the save is still owed, and the
                    // message says it was written.
                    EXPECT_TRUE(Contains(after, "pp_levels_cleared " + std::to_string(level)));
                    EXPECT_TRUE(
                        Contains(store.LastError(), "settings written to " + Path + ", but"))
                        << store.LastError();
                } else {
                    EXPECT_EQ(after, before) << "the old file was touched";
                    EXPECT_TRUE(Contains(store.LastError(), "settings not saved to " + Path))
                        << store.LastError();
                }
            }
            EXPECT_TRUE(ParseSettingsText(after).IsClean()) << after;
            EXPECT_FALSE(fs::exists(Path + ".tmp"));

            // The next change saves everything held, the failed change included.
            store.SetInt("vibrate", 0);
            EXPECT_TRUE(store.LastError().empty()) << store.LastError();
            EXPECT_FALSE(store.HasUnsavedChanges());
        }
        FileSettingsStore reopened(Path);
        EXPECT_EQ(reopened.Open().Status, Status::Loaded);
        EXPECT_EQ(reopened.GetInt("pp_levels_cleared"), level);
        EXPECT_EQ(reopened.GetInt("pp_coins_earned"), 40);
        EXPECT_EQ(reopened.GetInt("vibrate", 1), 0);
    }
}

TEST_F(FileSettingsStoreFaultTest, AFullDiskFailsTheSaveUntilThereIsRoomAgain) {
    {
        FileSettingsStore setup(Path);
        setup.Open();
        setup.SetInt("pp_levels_cleared", 3);
    }
    const std::string before = ReadBytes(Path);
    FaultyFiles files;
    files.DiskBytesLeft = 10; // less than any whole settings file
    FileSettingsStore store(Path, files);
    ASSERT_EQ(store.Open().Status, Status::Loaded);
    for (int32_t coins : {5, 6}) {
        store.SetInt("pp_coins_earned", coins);
        EXPECT_TRUE(Contains(store.LastError(), std::strerror(ENOSPC))) << store.LastError();
        EXPECT_EQ(ReadBytes(Path), before);
        EXPECT_FALSE(fs::exists(Path + ".tmp"));
    }
    EXPECT_EQ(store.GetInt("pp_coins_earned"), 6);

    files.DiskBytesLeft = std::numeric_limits<size_t>::max();
    store.SetFloat("music_volume", 0.5f);
    EXPECT_TRUE(store.LastError().empty()) << store.LastError();
    EXPECT_EQ(ReadBytes(Path), "tintrove-settings 1\n"
                               "float music_volume 0.5\n"
                               "int pp_coins_earned 6\n"
                               "int pp_levels_cleared 3\n");
}

TEST_F(FileSettingsStoreFaultTest, ADamagedFileIsRewrittenOnlyOnceItsOriginalIsSafelyAside) {
    const std::string damaged =
        "tintrove-settings 1\nint pp_levels_cleared 12\nfloat music_volume abc\n";
    const std::string garbage = "no settings at all\n";
    struct Case {
        const char* Name;
        std::string Bytes;
        FaultyFiles::Fault Fault;
        Status Expected;
    };
    const std::vector<Case> cases = {
        // The copy of the original is the first file the open writes.
        {"the copy cannot be written", damaged, {Call::Write, 1, ENOSPC}, Status::Unreadable},
        {"the copy cannot be flushed", damaged, {Call::Sync, 1, EIO}, Status::Unreadable},
        // The rewrite without the damaged line comes after it.
        {"the rewrite fails", damaged, {Call::Rename, 1, EIO}, Status::RepairedDamagedLines},
        {"a file of no settings cannot be moved aside",
         garbage,
         {Call::Rename, 1, EIO},
         Status::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const auto& entry : fs::directory_iterator(Dir)) {
            fs::remove(entry.path());
        }
        testsupport::WriteBytes(Path, c.Bytes);
        FaultyFiles files;
        files.Planned = c.Fault;
        FileSettingsStore store(Path, files);
        const FileSettingsStore::OpenResult opened = store.Open();
        EXPECT_EQ(opened.Status, c.Expected) << opened.Message;
        EXPECT_TRUE(Contains(opened.Message, std::strerror(c.Fault.Error))) << opened.Message;
        EXPECT_EQ(store.GetInt("pp_levels_cleared", -1), c.Bytes == damaged ? 12 : -1);
        EXPECT_EQ(ReadBytes(Path), c.Bytes);
        size_t asideFiles = 0;
        for (const auto& entry : fs::directory_iterator(Dir)) {
            if (Contains(entry.path().string(), ".corrupt-")) {
                ++asideFiles;
                EXPECT_EQ(ReadBytes(entry.path().string()), c.Bytes);
            }
        }
        EXPECT_EQ(asideFiles, c.Expected == Status::Unreadable ? 0u : 1u);

        store.SetInt("pp_coins_earned", 1);
        if (c.Expected == Status::Unreadable) {
            // Without the original aside, the damaged file is left as it is.
            EXPECT_FALSE(store.LastError().empty());
            EXPECT_EQ(ReadBytes(Path), c.Bytes);
        } else {
            EXPECT_TRUE(store.LastError().empty()) << store.LastError();
            EXPECT_EQ(ReadBytes(Path),
                      "tintrove-settings 1\nint pp_coins_earned 1\nint pp_levels_cleared 12\n");
        }
    }
}

// How many kill rounds to run: a few hundred in `make test`, more when the soak
// run asks for them.
int KillRounds() {
    const char* asked = std::getenv("TINTROVE_KILL_ROUNDS");
    const int rounds = asked != nullptr ? std::atoi(asked) : 0;
    return rounds > 0 ? rounds : 300;
}

constexpr int KeyCount = 24;

std::string Key(int index) {
    std::string key = "pp_level_";
    key += std::to_string(index);
    key += "_stars";
    return key;
}

// Stores one generation after another, key by key, each change a whole save:
// the file always holds generation n in a first run of keys and n - 1 in the
// rest. Goes on from wherever the last process was killed; never returns.
[[noreturn]] void SaveForever(const std::string& path) {
    FileSettingsStore store(path);
    if (store.Open().Status != Status::Loaded) {
        ::_exit(3);
    }
    int32_t generation = store.GetInt(Key(0));
    int next = 0;
    while (next < KeyCount && store.GetInt(Key(next)) == generation) {
        ++next;
    }
    if (next == KeyCount) {
        ++generation;
        next = 0;
    }
    // A parent that stops killing does not leave this running.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
        for (; next < KeyCount; ++next) {
            store.SetInt(Key(next), generation);
            if (!store.LastError().empty()) {
                ::_exit(4);
            }
        }
        ++generation;
        next = 0;
    }
    ::_exit(5);
}

// The number of single-key saves the file's values stand for, or nullopt with
// the reason when they are not a first run of generation n and then n - 1.
std::optional<int64_t> SavesInFile(const std::string& text, std::string& why) {
    const ParsedSettingsText parsed = ParseSettingsText(text);
    if (!parsed.IsClean()) {
        why = "torn file: " + parsed.Unusable + parsed.DroppedLinesText();
        return std::nullopt;
    }
    SettingsValues values;
    values.Replace(parsed.Entries);
    const int32_t newest = values.GetInt(Key(0), -1);
    int64_t saves = int64_t{newest} * KeyCount;
    bool older = false;
    for (int i = 0; i < KeyCount; ++i) {
        const int32_t value = values.GetInt(Key(i), -1);
        if (value == newest - 1) {
            older = true;
            --saves;
        } else if (value != newest || older) {
            why = "the values are no generation and the one before it: " + text;
            return std::nullopt;
        }
    }
    return saves;
}

TEST(SettingsKillLoopTest, SavesKilledAtRandomMomentsLeaveTheOldOrTheNewFile) {
    const testsupport::TempFolder folder("settings-kill");
    const std::string path = folder.Path() + "/settings.txt";
    {
        FileSettingsStore store(path);
        store.Open();
        for (int i = 0; i < KeyCount; ++i) {
            store.SetInt(Key(i), 0);
        }
    }

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicros(0, 5000);
    int64_t savesBefore = 0;
    int killedMidSave = 0;
    const int rounds = KillRounds();
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveForever(path);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended on its own with "
                                         << WEXITSTATUS(status) << " in round " << round;
        killedMidSave += fs::exists(path + ".tmp") ? 1 : 0;

        std::string why;
        const std::optional<int64_t> saves = SavesInFile(ReadBytes(path), why);
        ASSERT_TRUE(saves) << "round " << round << ": " << why;
        ASSERT_GE(*saves, savesBefore) << "round " << round << ": a complete save was lost";
        savesBefore = *saves;
    }
    EXPECT_GT(savesBefore, 0) << "no save ever completed";
    std::cout << "[ INFO     ] " << rounds << " kills, " << killedMidSave
              << " with a temporary file left, " << savesBefore << " saves completed\n";
}

} // namespace
} // namespace tintrove
