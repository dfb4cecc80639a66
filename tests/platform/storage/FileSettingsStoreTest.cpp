// The settings file on a real disk: what survives a reopen, a crash in the
// middle of a save, a damaged or unreadable file, a folder that vanishes and a
// second process on the same file.
#include "platform/storage/FileSettingsStore.h"

#include "../../support/TempFiles.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tintrove {
namespace {

// "F0", "I3", ... built by appending, which keeps GCC 12's -Wrestrict false alarm
// about `"F" + std::string` quiet in optimised builds.
std::string NumberedKey(char prefix, size_t index) {
    // The count-and-character constructor makes a one-character string, so NumberedKey('F', 3)
    // starts as "F" and ends as "F3".
    std::string key(1, prefix);
    key += std::to_string(index);
    return key;
}

namespace fs = std::filesystem;
using Status = FileSettingsStore::OpenStatus;

using testsupport::Contains;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// `<path>.corrupt-YYYYMMDDTHHMMSSZ`, maybe followed by `-N`.
bool IsAsideName(const std::string& name, const std::string& path) {
    // The name is checked in two parts: the literal prefix first, then whatever follows it,
    // character by character against a pattern.
    const std::string prefix = path + ".corrupt-";
    // A name shorter than the prefix also compares unequal here, so the substr below starts within
    // the string.
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    const std::string stamp = name.substr(prefix.size());
    // In the pattern a 'd' stands for any digit, while 'T' and 'Z' stand for themselves.
    const std::string shape = "ddddddddTddddddZ";
    // The loop below runs over the stamp's own length, so without this check a stamp cut short
    // after a few digits would pass.
    if (stamp.size() < shape.size()) {
        return false;
    }
    for (size_t i = 0; i < stamp.size(); ++i) {
        // Past the 16 characters of the shape, index 16 must be '-' and everything after it a
        // digit. For a stamp ending in "Z-12", the dash is at 16 and the digits 1 and 2 are at 17
        // and 18.
        const char want = i < shape.size() ? shape[i] : (i == shape.size() ? '-' : 'd');
        const bool digit = stamp[i] >= '0' && stamp[i] <= '9';
        if (want == 'd' ? !digit : stamp[i] != want) {
            return false;
        }
    }
    // A length of exactly 17 means the stamp ends in a bare '-' with no number after it, which the
    // loop alone would accept.
    return stamp.size() != shape.size() + 1;
}

// GoogleTest builds a new fixture object for each test, so a test that changes Path does not
// affect the next. The order of the members matters: Dir is initialised from Folder and Path from
// Dir, and members are initialised in the order they are declared.
class FileSettingsStoreTest : public ::testing::Test {
protected:
    // Permission checks go by the effective user, and root passes them whatever the mode bits say,
    // so cases that rely on a locked file or folder ask this first.
    static bool IsRoot() { return ::geteuid() == 0; }

    testsupport::TempFolder Folder{"settings"};
    const std::string Dir = Folder.Path();
    std::string Path = Dir + "/settings.txt";
};

TEST_F(FileSettingsStoreTest, FirstOpenMakesTheFolderAndSavesSortedText) {
    // Two levels of folders are missing here, and the open has to make both.
    Path = Dir + "/profile/slot1/settings.txt";
    FileSettingsStore store(Path);
    const FileSettingsStore::OpenResult opened = store.Open();
    EXPECT_EQ(opened.Status, Status::CreatedNew);
    EXPECT_TRUE(Contains(opened.Message, Path)) << opened.Message;
    EXPECT_TRUE(fs::is_directory(Dir + "/profile/slot1"));
    // Opening makes only the folder; the file itself first appears with the first saved change.
    EXPECT_FALSE(fs::exists(Path));

    EXPECT_FALSE(opened.Problem);

    store.SetFloat("MusicVolume", 0.5f);
    store.SetInt("LevelReached", 4);
    store.SetInt("Coins", 120);
    // The keys are set in the reverse of this order and with mixed types, so the expected text
    // shows that lines are sorted by key and not by type or time of change.
    const std::string expected = "tintrove-settings 1\n"
                                 "int Coins 120\n"
                                 "int LevelReached 4\n"
                                 "float MusicVolume 0.5\n";
    EXPECT_EQ(ReadBytes(Path), expected);
    EXPECT_FALSE(fs::exists(Path + ".tmp"));
    EXPECT_TRUE(store.LastError().empty()) << store.LastError();
    EXPECT_FALSE(store.HasUnsavedChanges());

    // A refused key changes neither memory nor the file.
    store.SetInt("two words", 1);
    EXPECT_TRUE(Contains(store.LastError(), "\"two words\"")) << store.LastError();
    EXPECT_EQ(ReadBytes(Path), expected);
}

TEST_F(FileSettingsStoreTest, ValuesSurviveAReopenBitForBit) {
    // The list mixes fractions with no exact binary form, a negative zero, the largest, smallest
    // normal and smallest denormal values, and both infinities, which are the values a careless
    // conversion to text and back would change.
    const std::vector<float> floats = {
        0.3f,
        1e-7f,
        -0.0f,
        1.0f / 3.0f,
        123456.789f,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
    };
    const std::vector<int32_t> ints = {0, -1, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()};
    {
        // The inner block destroys this store before the next one opens. While it lived it would
        // own the file, and the second open would report InUse instead of Loaded.
        FileSettingsStore store(Path);
        store.Open();
        for (size_t i = 0; i < floats.size(); ++i) {
            store.SetFloat(NumberedKey('F', i), floats[i]);
        }
        for (size_t i = 0; i < ints.size(); ++i) {
            store.SetInt(NumberedKey('I', i), ints[i]);
        }
        ASSERT_TRUE(store.LastError().empty()) << store.LastError();
    }

    FileSettingsStore store(Path);
    const FileSettingsStore::OpenResult opened = store.Open();
    ASSERT_EQ(opened.Status, Status::Loaded) << opened.Message;
    EXPECT_TRUE(Contains(opened.Message, Path)) << opened.Message;
    for (size_t i = 0; i < floats.size(); ++i) {
        const std::string key = NumberedKey('F', i);
        // The bits are compared because == holds -0.0f and 0.0f equal and would not notice a lost
        // sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(key)), std::bit_cast<uint32_t>(floats[i]))
            << key << " " << floats[i];
        // A key stored as a float is not converted when asked for as an int; the caller's default
        // comes back. The unusual default 77 tells that apart from a converted value.
        EXPECT_EQ(store.GetInt(key, 77), 77) << key << " came back as an int";
    }
    for (size_t i = 0; i < ints.size(); ++i) {
        const std::string key = NumberedKey('I', i);
        EXPECT_EQ(store.GetInt(key), ints[i]) << key;
        EXPECT_EQ(store.GetFloat(key, 7.5f), 7.5f) << key << " came back as a float";
    }

    store.DeleteKey("I0");
    {
        // The outer store still holds the file, so this one can only read it. That is enough to
        // show that the deletion reached the disk and was not just made in memory.
        FileSettingsStore reopened(Path);
        reopened.Open();
        EXPECT_FALSE(reopened.HasKey("I0"));
        EXPECT_TRUE(reopened.HasKey("I1"));
    }
    store.DeleteAll();
    // Deleting everything leaves the header line in place. A file of zero bytes would be taken for
    // a corrupt one at the next open.
    EXPECT_EQ(ReadBytes(Path), "tintrove-settings 1\n");
}

TEST_F(FileSettingsStoreTest, DyingBetweenTempWriteAndRenameKeepsTheOldFile) {
    {
        FileSettingsStore store(Path);
        store.Open();
        store.SetInt("LevelReached", 7);
        store.SetFloat("SoundVolume", 0.8f);
    }
    const std::optional<std::string> before = ReadBytes(Path);
    // Without this check two failed reads would give two empty optionals, and the later comparison
    // with the file would pass without proving anything.
    ASSERT_TRUE(before);

    // Dies at the one moment the new values are complete but not yet in place.
    struct DieAtRename : PosixSettingsFileSystem {
        // _exit ends the process on the spot, without running destructors, so nothing tidies up
        // after the interrupted save. Status 0 tells the parent that the rename was reached; the
        // child's own fallback is status 1.
        int Rename(const std::string&, const std::string&) override { ::_exit(0); }
    };
    // The store above is already gone, so the child can become the file's owner. The child must
    // leave through _exit in every case, or it would go on running the rest of the test program as
    // a second copy.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DieAtRename files;
        FileSettingsStore store(Path, files);
        store.Open();
        store.SetInt("LevelReached", 8);
        ::_exit(1); // the rename was never reached
    }
    int childStatus = 0;
    ASSERT_EQ(::waitpid(child, &childStatus, 0), child);
    // The exit status only has a meaning when the child ended by exiting, so this is checked
    // before WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(childStatus));
    ASSERT_EQ(WEXITSTATUS(childStatus), 0) << "the save never reached its rename";

    // The child got as far as a complete temporary file with the new value.
    EXPECT_TRUE(Contains(ReadBytes(Path + ".tmp").value_or(""), "int LevelReached 8"));
    EXPECT_EQ(ReadBytes(Path), before);

    {
        FileSettingsStore store(Path);
        // The child died while it owned the file and never released it, yet the open gives Loaded
        // and not InUse: ownership ends with the process that held it.
        EXPECT_EQ(store.Open().Status, Status::Loaded);
        EXPECT_EQ(store.GetInt("LevelReached"), 7);
        EXPECT_EQ(store.GetFloat("SoundVolume"), 0.8f);
        EXPECT_FALSE(fs::exists(Path + ".tmp"));
        store.SetInt("LevelReached", 9);
    }
    // The temporary store lives until the end of the full expression, long enough for its status
    // to be compared. The block above has closed the previous store, so the file is free to be
    // owned again.
    EXPECT_EQ(FileSettingsStore(Path).Open().Status, Status::Loaded);
}

TEST_F(FileSettingsStoreTest, LeftoverTempFileIsNeverTakenForTheStoreFile) {
    const std::string newerButUnfinished = "tintrove-settings 1\nint Coins 999\n";
    for (const bool storeFileExists : {true, false}) {
        SCOPED_TRACE(storeFileExists ? "with a store file" : "without a store file");
        // Removing a file that is not there is no error, so the first round needs no special case.
        fs::remove(Path);
        if (storeFileExists) {
            WriteBytes(Path, "tintrove-settings 1\nint Coins 5\n");
        }
        WriteBytes(Path + ".tmp", newerButUnfinished);

        FileSettingsStore store(Path);
        EXPECT_EQ(store.Open().Status, storeFileExists ? Status::Loaded : Status::CreatedNew);
        // The three possible numbers differ on purpose: 5 comes from the store file, 999 from the
        // leftover and -1 is the default. A 999 would mean that the temporary file had been read.
        EXPECT_EQ(store.GetInt("Coins", -1), storeFileExists ? 5 : -1);
        EXPECT_FALSE(fs::exists(Path + ".tmp"));
    }
}

TEST_F(FileSettingsStoreTest, FileThatIsNoSettingsTextIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Reason; // part of the message that says what is wrong
    };
    // The garbage case passes its length of 10 because it holds zero bytes, and building the
    // string from the bare literal would stop at the first of them. The last case lacks only the
    // line end after an otherwise correct header.
    const std::vector<Case> cases = {
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "first line"},
        {"empty file", "", "empty"},
        {"newer format", "tintrove-settings 2\nint Coins 5\n", "first line"},
        {"header cut short", "tintrove-settings 1", "line end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Aside files from the previous case are cleared as well, so each case starts from an
        // empty folder.
        for (const auto& entry : fs::directory_iterator(Dir)) {
            fs::remove(entry.path());
        }
        WriteBytes(Path, c.Bytes);

        FileSettingsStore store(Path);
        const FileSettingsStore::OpenResult opened = store.Open();
        EXPECT_EQ(opened.Status, Status::RecoveredFromCorrupt) << opened.Message;
        EXPECT_TRUE(opened.Problem);
        EXPECT_TRUE(IsAsideName(opened.MovedAsidePath, Path)) << opened.MovedAsidePath;
        EXPECT_EQ(ReadBytes(opened.MovedAsidePath), c.Bytes);
        // The file was moved and not copied: nothing stands at the old path until the next change
        // is saved.
        EXPECT_FALSE(fs::exists(Path));
        EXPECT_TRUE(Contains(opened.Message, Path)) << opened.Message;
        EXPECT_TRUE(Contains(opened.Message, opened.MovedAsidePath)) << opened.Message;
        EXPECT_TRUE(Contains(opened.Message, c.Reason)) << opened.Message;
        EXPECT_FALSE(store.HasKey("Coins"));

        store.SetInt("Coins", 1);
        EXPECT_TRUE(store.LastError().empty()) << store.LastError();
        // The save above created a new file at the original path, and the bytes set aside must not
        // have changed with it.
        EXPECT_EQ(ReadBytes(opened.MovedAsidePath), c.Bytes);
    }
}

TEST_F(FileSettingsStoreTest, DamagedLinesAreLeftOutAndTheOriginalKeptAside) {
    const std::string original = "tintrove-settings 1\n"
                                 "float music_volume abc\n"
                                 "int pp_coins_earned 40\n"
                                 "bool vibrate 1\n"
                                 "int pp_levels_cleared 12\n";
    WriteBytes(Path, original);
    {
        FileSettingsStore store(Path);
        const FileSettingsStore::OpenResult opened = store.Open();
        ASSERT_EQ(opened.Status, Status::RepairedDamagedLines) << opened.Message;
        EXPECT_TRUE(opened.Problem);
        EXPECT_EQ(store.GetInt("pp_levels_cleared"), 12);
        EXPECT_EQ(store.GetInt("pp_coins_earned"), 40);
        EXPECT_FALSE(store.HasKey("music_volume"));
        for (const char* part : {"line 2 \"float music_volume abc\"", "line 4 \"bool vibrate 1\"",
                                 "kept the other 2 settings", Path.c_str()}) {
            EXPECT_TRUE(Contains(opened.Message, part)) << part << " in " << opened.Message;
        }
        EXPECT_TRUE(IsAsideName(opened.MovedAsidePath, Path)) << opened.MovedAsidePath;
        EXPECT_TRUE(Contains(opened.Message, opened.MovedAsidePath)) << opened.Message;
        // The aside file is a full copy of the original, good lines included, so nothing the
        // repair left out is lost.
        EXPECT_EQ(ReadBytes(opened.MovedAsidePath), original);
        // Rewritten at once, so a crash before the next change loses nothing.
        EXPECT_EQ(ReadBytes(Path), "tintrove-settings 1\n"
                                   "int pp_coins_earned 40\n"
                                   "int pp_levels_cleared 12\n");
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    FileSettingsStore reopened(Path);
    // The rewritten file no longer has the damaged lines, so the next open is an ordinary one and
    // the damage is reported a single time.
    EXPECT_EQ(reopened.Open().Status, Status::Loaded);
    EXPECT_EQ(reopened.GetInt("pp_levels_cleared"), 12);
}

TEST_F(FileSettingsStoreTest, RepeatedCorruptionNeverReplacesAnEarlierAsideFile) {
    std::vector<std::string> asides;
    // The stamp in an aside name counts whole seconds, and these rounds can easily fall within the
    // same one. The names must still differ, which is what the "-N" ending that IsAsideName allows
    // is for.
    for (const char* bytes : {"first damage", "second damage", "third damage"}) {
        WriteBytes(Path, bytes);
        FileSettingsStore store(Path);
        const FileSettingsStore::OpenResult opened = store.Open();
        ASSERT_EQ(opened.Status, Status::RecoveredFromCorrupt);
        EXPECT_EQ(ReadBytes(opened.MovedAsidePath), bytes);
        asides.push_back(opened.MovedAsidePath);
    }
    // The third file was compared right after its own open and nothing came later to replace it,
    // so only the two earlier ones need a second look.
    EXPECT_EQ(ReadBytes(asides[0]), "first damage");
    EXPECT_EQ(ReadBytes(asides[1]), "second damage");
}

TEST_F(FileSettingsStoreTest, UnreadableFileIsReportedAndNeverWritten) {
    const std::string saved = "tintrove-settings 1\nint LevelReached 12\n";
    // Make puts something unreadable at the path, and Untouched tells afterwards whether it is
    // still exactly as Make left it.
    struct Case {
        const char* Name;
        bool NeedsNonRoot; // root reads any file whatever its permissions
        std::function<void(const std::string&)> Make;
        std::function<bool(const std::string&)> Untouched;
    };
    const std::vector<Case> cases = {
        {"no read permission", true,
         [&](const std::string& path) {
             WriteBytes(path, saved);
             ::chmod(path.c_str(), 0);
         },
         [&](const std::string& path) {
             struct stat info {};
             // The mode has to be looked at before the chmod that follows. That call makes the
             // file readable for the content check, and afterwards the mode would no longer show
             // whether the store had changed it.
             const bool stillLocked =
                 ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0777) == 0;
             ::chmod(path.c_str(), 0600);
             return stillLocked && ReadBytes(path) == saved;
         }},
        {"a folder in its place", false,
         [](const std::string& path) { fs::create_directory(path); },
         [](const std::string& path) { return fs::is_directory(path) && fs::is_empty(path); }},
        {"a pipe in its place", false,
         [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         [](const std::string& path) { return fs::is_fifo(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.NeedsNonRoot && IsRoot()) {
            std::cout << "[ SKIPPED  ] " << c.Name << ": running as root\n";
            continue;
        }
        // Each case gets a path of its own, so what one leaves behind cannot stand in the way of
        // the next.
        const std::string path = Dir + "/" + c.Name + ".txt";
        c.Make(path);

        FileSettingsStore store(path);
        // For the pipe, it matters that this call returns at all: an ordinary blocking open for
        // reading waits for a writer, and here none ever comes.
        const FileSettingsStore::OpenResult opened = store.Open();
        EXPECT_EQ(opened.Status, Status::Unreadable);
        EXPECT_TRUE(Contains(opened.Message, path)) << opened.Message;
        EXPECT_FALSE(store.CanWrite());

        store.SetInt("LevelReached", 1);
        // The change is kept in memory although it cannot be saved, so the running game still sees
        // its own values.
        EXPECT_EQ(store.GetInt("LevelReached"), 1);
        EXPECT_TRUE(Contains(store.LastError(), path)) << store.LastError();
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_FALSE(fs::exists(path + ".tmp"));
        EXPECT_TRUE(c.Untouched(path));
    }
}

TEST_F(FileSettingsStoreTest, CorruptFileThatCannotBeMovedAsideIsLeftAlone) {
    if (IsRoot()) {
        GTEST_SKIP() << "root may rename inside a read-only folder";
    }
    WriteBytes(Path, "damaged progress");
    ::chmod(Dir.c_str(), 0500);

    // Renaming needs write permission on the folder, not on the file. With mode 0500 the damaged
    // file can still be read and found corrupt, but it cannot be moved aside.
    FileSettingsStore store(Path);
    const FileSettingsStore::OpenResult opened = store.Open();
    EXPECT_EQ(opened.Status, Status::Unreadable);
    EXPECT_TRUE(Contains(opened.Message, "corrupt")) << opened.Message;
    // With the damaged original still in place, a save would overwrite the only copy, so the store
    // has to refuse it.
    store.SetInt("Coins", 3);
    EXPECT_FALSE(store.LastError().empty());

    ::chmod(Dir.c_str(), 0700);
    EXPECT_EQ(ReadBytes(Path), "damaged progress");
}

TEST_F(FileSettingsStoreTest, ChangesBeforeOpenNeverReachTheFile) {
    const std::string saved = "tintrove-settings 1\nint Coins 100\n";
    WriteBytes(Path, saved);
    FileSettingsStore store(Path);
    store.SetInt("Coins", 1);
    EXPECT_TRUE(Contains(store.LastError(), "not been opened")) << store.LastError();
    EXPECT_EQ(ReadBytes(Path), saved);

    EXPECT_EQ(store.Open().Status, Status::Loaded);
    // Opening replaces what was held in memory: the 1 set before the open is gone and the saved
    // 100 counts.
    EXPECT_EQ(store.GetInt("Coins"), 100);
}

TEST_F(FileSettingsStoreTest, FolderGoneAfterOpenFailsTheSaveAndKeepsTheValues) {
    Path = Dir + "/saves/settings.txt";
    FileSettingsStore store(Path);
    ASSERT_EQ(store.Open().Status, Status::CreatedNew);
    store.SetInt("Coins", 10);
    // This takes away the settings file and everything the store keeps beside it, while the store
    // itself is still open.
    fs::remove_all(Dir + "/saves");

    store.SetInt("Coins", 20);
    EXPECT_TRUE(Contains(store.LastError(), Path)) << store.LastError();
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("Coins"), 20);
    // The store does not recreate the folder on its own: a vanished folder may
    // be a removed card, and writing in its place would hide the real saves.
    EXPECT_FALSE(fs::exists(Dir + "/saves"));

    // Once the folder is back, the next change saves everything held.
    fs::create_directory(Dir + "/saves");
    store.SetInt("LevelReached", 2);
    EXPECT_TRUE(store.LastError().empty()) << store.LastError();
    EXPECT_FALSE(store.HasUnsavedChanges());
    FileSettingsStore reopened(Path);
    reopened.Open();
    EXPECT_EQ(reopened.GetInt("Coins"), 20);
    EXPECT_EQ(reopened.GetInt("LevelReached"), 2);
}

TEST_F(FileSettingsStoreTest, PathInsideAFileFailsEverySaveWithoutACrashAndSaysItOnce) {
    WriteBytes(Dir + "/notes", "not a folder");
    // A regular file stands where the path needs a folder, so the system refuses every path below
    // it with "Not a directory".
    Path = Dir + "/notes/settings.txt";
    FileSettingsStore store(Path);
    const FileSettingsStore::OpenResult opened = store.Open();
    EXPECT_EQ(opened.Status, Status::CreatedNew);
    // Nothing foretold: each save tries again and says how it went.
    EXPECT_FALSE(opened.Problem) << opened.Message;
    EXPECT_FALSE(Contains(opened.Message, "will fail")) << opened.Message;

    store.SetFloat("MusicVolume", 0.4f);
    EXPECT_TRUE(Contains(store.LastError(), "settings not saved to " + Path)) << store.LastError();
    EXPECT_TRUE(Contains(store.LastError(), "Not a directory")) << store.LastError();
    EXPECT_TRUE(store.LastErrorIsNew());
    EXPECT_FALSE(store.LastChangeWritten());
    // The same fault again is no news.
    store.DeleteKey("Coins");
    store.SetInt("Coins", 3);
    EXPECT_FALSE(store.LastError().empty());
    // Two more changes failed for the same reason since the first report. The error text stays
    // available, but the flag drops so that a caller can avoid repeating the message.
    EXPECT_FALSE(store.LastErrorIsNew());
    EXPECT_EQ(store.GetFloat("MusicVolume"), 0.4f);
    EXPECT_EQ(ReadBytes(Dir + "/notes"), "not a folder");
}

// Whatever stands at the lock's name that the game did not make is refused in
// one line and left exactly as it was; removing it lets the next save through.
// A lock file an earlier run left (empty, or its process id) is the game's own.
TEST_F(FileSettingsStoreTest, ALockFileTheGameDidNotMakeIsRefusedAndNeverWritten) {
    const std::string saved = "tintrove-settings 1\nint pp_levels_cleared 4\n";
    const std::string lock = Path + ".lock";
    const std::string victim = Dir + "/notes.txt";
    struct Case {
        const char* Name;
        std::function<void()> Make;
        const char* Reason; // nullptr: the lock is the game's and is taken
        std::function<bool()> Untouched;
    };
    const std::vector<Case> cases = {
        {"a symbolic link to a file",
         [&] {
             WriteBytes(victim, "precious\n");
             fs::create_symlink(victim, lock);
         },
         "is a symbolic link", [&] { return ReadBytes(victim) == "precious\n"; }},
        {"a symbolic link to nothing", [&] { fs::create_symlink(Dir + "/nothing", lock); },
         "is a symbolic link", [&] { return !fs::exists(Dir + "/nothing"); }},
        {"a folder", [&] { fs::create_directory(lock); }, "is a folder",
         [&] { return fs::is_directory(lock) && fs::is_empty(lock); }},
        {"a pipe", [&] { ::mkfifo(lock.c_str(), 0600); }, "is not a regular file",
         [&] { return fs::is_fifo(lock); }},
        {"a file of something else", [&] { WriteBytes(lock, "my notes\n"); },
         "holds something other than a process id",
         [&] { return ReadBytes(lock) == "my notes\n"; }},
        {"another user's file",
         [&] {
             WriteBytes(lock, "123\n");
             // Giving a file away needs privileges. When it fails the lock is removed again, and
             // the loop below takes the missing lock as the sign to skip this case.
             if (::chown(lock.c_str(), 65534, 65534) != 0) {
                 ::unlink(lock.c_str()); // not root: nothing to refuse, the case is skipped
             }
         },
         "belongs to another user", [&] { return ReadBytes(lock) == "123\n"; }},
        {"an earlier run's lock", [&] { WriteBytes(lock, "4194303\n"); }, nullptr, nullptr},
        {"an earlier run's lock cut short", [&] { WriteBytes(lock, ""); }, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const auto& entry : fs::directory_iterator(Dir)) {
            // One of the cases leaves a folder at the lock's name, hence remove_all. It removes a
            // symbolic link itself and does not follow it.
            fs::remove_all(entry.path());
        }
        WriteBytes(Path, saved);
        c.Make();
        // symlink_status looks at the link and not at its target. A plain exists(lock) would
        // follow the link to nothing, report false and skip that case by mistake.
        if (!fs::exists(fs::symlink_status(lock))) {
            std::cout << "[ SKIPPED  ] " << c.Name << ": needs root\n";
            continue;
        }
        FileSettingsStore store(Path);
        // A foreign lock does not stop the file from being loaded; the refusal only comes with the
        // first save.
        EXPECT_EQ(store.Open().Status, Status::Loaded);
        store.SetInt("pp_levels_cleared", 5);
        // The cases without a reason have no Untouched function either, and calling an empty
        // std::function throws, so this branch must leave the round before that call. The lock now
        // holds this process's id in place of the old content.
        if (c.Reason == nullptr) {
            EXPECT_TRUE(store.LastError().empty()) << store.LastError();
            EXPECT_EQ(ReadBytes(lock), std::to_string(::getpid()) + "\n");
            continue;
        }
        const std::string& error = store.LastError();
        EXPECT_TRUE(Contains(error, "settings not saved to " + Path + ": the lock file " + lock))
            << error;
        EXPECT_TRUE(Contains(error, c.Reason)) << error;
        EXPECT_FALSE(Contains(error, "\n")) << "one line";
        EXPECT_TRUE(store.LastErrorIsNew());
        store.SetInt("pp_coins_earned", 1);
        EXPECT_EQ(store.LastError(), error);
        EXPECT_FALSE(store.LastErrorIsNew()) << "said once";
        EXPECT_TRUE(c.Untouched());
        EXPECT_EQ(ReadBytes(Path), saved);
        EXPECT_FALSE(fs::exists(Path + ".tmp"));

        fs::remove(lock);
        store.SetInt("pp_levels_cleared", 6);
        EXPECT_TRUE(store.LastError().empty()) << store.LastError();
        // The coins were set while saves were being refused. They appear here because a save
        // writes everything held and not just the latest change.
        EXPECT_EQ(ReadBytes(Path),
                  "tintrove-settings 1\nint pp_coins_earned 1\nint pp_levels_cleared 6\n");
    }
}

// The store never writes a file it would refuse to read back: a save that
// would pass the size limit keeps the last save, says so once, and a change
// that brings the values back within it saves again.
TEST_F(FileSettingsStoreTest, ASaveThatWouldPassTheSizeLimitKeepsTheLastSave) {
    const std::string header = "tintrove-settings 1\n";
    const std::string level = "int pp_levels_cleared 7\n";
    const size_t limit = static_cast<size_t>(FileSettingsStore::MaxFileBytes);
    // One long key fills the file to a byte below the limit.
    const std::string filler(limit - 1 - header.size() - level.size() - 7, 'k');
    // The 7 taken off the filler's length are the 4 bytes of "int " and the 3 of " 1\n". With a
    // header of 20 bytes and a level line of 24, the filler is 16777164 long and the file
    // 16777215, one below the limit of 16777216.
    WriteBytes(Path, header + "int " + filler + " 1\n" + level);
    ASSERT_EQ(fs::file_size(Path), limit - 1);

    FileSettingsStore store(Path);
    ASSERT_EQ(store.Open().Status, Status::Loaded);
    store.SetInt("pp_levels_cleared", 8); // the same size
    EXPECT_TRUE(store.LastError().empty()) << store.LastError();
    store.SetInt("pp_levels_cleared", 10); // exactly the limit, which reads
    EXPECT_TRUE(store.LastError().empty()) << store.LastError();
    ASSERT_EQ(fs::file_size(Path), limit);

    // Going from 10 to 100 adds one digit and so one byte, which makes the text 16777217 bytes
    // long. 101 is equally long and fails for the same reason, so only the first of the two counts
    // as new.
    for (int32_t cleared : {100, 101}) {
        store.SetInt("pp_levels_cleared", cleared); // a byte over
        EXPECT_TRUE(Contains(store.LastError(), "settings not saved to " + Path +
                                                    ": they have "
                                                    "grown past the 16777216 bytes"))
            << store.LastError();
        EXPECT_EQ(store.LastErrorIsNew(), cleared == 100);
        EXPECT_EQ(fs::file_size(Path), limit);
        EXPECT_FALSE(fs::exists(Path + ".tmp"));
    }
    // What the file kept reads back whole (this store owns it, so the second
    // one only reads).
    FileSettingsStore reader(Path);
    // InUse still loads the values. The reader finds 10, the last value that fitted, and not the
    // 100 or 101 that the first store holds only in memory.
    EXPECT_EQ(reader.Open().Status, Status::InUse);
    EXPECT_EQ(reader.GetInt("pp_levels_cleared"), 10);
    // Dropping the long key makes the text small again, and the save it triggers also writes the
    // 101 that was refused before.
    store.DeleteKey(filler);
    EXPECT_TRUE(store.LastError().empty()) << store.LastError();
    EXPECT_EQ(ReadBytes(Path), header + "int pp_levels_cleared 101\n");
}

// Another process that opens the store, stores `level` as the level reached,
// and keeps the file until told to go; it then stores `level` + 1 and ends.
class OwnerProcess {
public:
    // Two pipes keep the processes in step: the child writes a byte to `ready` once its first
    // value is stored, then blocks on `go`. The constructor returns only after that byte, so a
    // test can count on the file being owned and holding `level`.
    OwnerProcess(const std::string& path, int32_t level) {
        int ready[2];
        int go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        Pid = ::fork();
        if (Pid == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            // The child has just closed its own copy of the write end of `go`. If it kept one, its
            // read would never see the end of the pipe and it would wait forever.
            FileSettingsStore store(path);
            const bool owner = store.Open().Status != FileSettingsStore::OpenStatus::InUse;
            store.SetInt("pp_levels_cleared", level);
            char byte = 'r';
            (void)!::write(ready[1], &byte, 1);
            (void)!::read(go[0], &byte, 1);
            // Nothing is ever sent through `go`; the read above returns because the parent closed
            // its end.
            store.SetInt("pp_levels_cleared", level + 1);
            ::_exit(owner && store.LastError().empty() ? 0 : 1);
        }
        ::close(ready[1]);
        ::close(go[0]);
        Go = go[1];
        char byte = 0;
        // The parent has already closed its copy of the write end, so if the child dies early this
        // read returns 0 and the failure is reported instead of the test hanging.
        if (::read(ready[0], &byte, 1) != 1) {
            ADD_FAILURE() << "the owner never got ready";
        }
        ::close(ready[0]);
    }
    // A copy would close the same descriptor and wait for the same child a second time.
    OwnerProcess(const OwnerProcess&) = delete;
    OwnerProcess& operator=(const OwnerProcess&) = delete;
    // Also runs when a failed assertion leaves the test early, so the child is still told to end
    // and is waited for.
    ~OwnerProcess() { Finish(); }

    // Lets it store its last value and end; true when all it did succeeded.
    bool Finish() {
        // Go doubles as the mark that the child is still to be ended. A second call, such as the
        // destructor's after an explicit one, skips the block and returns the stored result.
        if (Go >= 0) {
            ::close(Go); // the read in the child ends
            Go = -1;
            int status = 0;
            Succeeded =
                ::waitpid(Pid, &status, 0) == Pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        return Succeeded;
    }

    pid_t Pid = -1;

private:
    int Go = -1;
    bool Succeeded = false;
};

TEST_F(FileSettingsStoreTest, ASecondProcessIsToldAndNeverWritesTheOwnersFile) {
    OwnerProcess first(Path, 5);
    // As if the owner were half-way through a save.
    WriteBytes(Path + ".tmp", "tintrove-settings 1\nint pp_lev");
    // Taken after the owner has stored 5, to be compared once the second store has tried to write.
    const std::optional<std::string> ownersFile = ReadBytes(Path);

    FileSettingsStore second(Path);
    const FileSettingsStore::OpenResult opened = second.Open();
    EXPECT_EQ(opened.Status, Status::InUse) << opened.Message;
    EXPECT_TRUE(opened.Problem);
    for (const std::string& part : {Path, std::string("in use"), std::to_string(first.Pid)}) {
        EXPECT_TRUE(Contains(opened.Message, part)) << part << " in " << opened.Message;
    }
    EXPECT_FALSE(Contains(opened.Message, "\n")) << "one line";
    EXPECT_FALSE(second.CanWrite());
    EXPECT_EQ(second.GetInt("pp_levels_cleared"), 5);
    // An open that becomes the owner clears away a leftover temporary file. Here it may belong to
    // a save in progress, and removing it would break that save.
    EXPECT_TRUE(fs::exists(Path + ".tmp")) << "the owner's temporary file was removed";

    second.SetInt("pp_levels_cleared", 1);
    EXPECT_TRUE(Contains(second.LastError(), "in use")) << second.LastError();
    EXPECT_FALSE(second.LastErrorIsNew()) << "the open said it already";
    EXPECT_TRUE(second.HasUnsavedChanges());
    EXPECT_EQ(ReadBytes(Path), ownersFile);

    // The owner goes on saving; once it has gone the second still never writes.
    EXPECT_TRUE(first.Finish());
    second.SetInt("pp_coins_earned", 3);
    EXPECT_FALSE(second.LastError().empty());
    FileSettingsStore third(Path);
    // The second store is still alive at this point, yet the third becomes the owner, so a store
    // that opened as InUse does not claim the file later by itself.
    EXPECT_EQ(third.Open().Status, Status::Loaded);
    EXPECT_EQ(third.GetInt("pp_levels_cleared"), 6);
    EXPECT_FALSE(third.HasKey("pp_coins_earned"));
}

TEST_F(FileSettingsStoreTest, AnOpenThatWaitsTakesTheFileOverOnceTheOwnerLetsGo) {
    OwnerProcess first(Path, 5);
    FileSettingsStore waiting(Path);
    // The owner is still waiting to be told to go, so this short wait has to run out.
    EXPECT_EQ(waiting.Open(std::chrono::milliseconds(20)).Status, Status::InUse);

    // The owner ends while the open waits, after its last save.
    std::thread finisher([&first] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(first.Finish());
    });
    // The same store is opened again. The 30 seconds are only an upper bound, as the owner is told
    // to end after about 100 milliseconds.
    const FileSettingsStore::OpenResult opened = waiting.Open(std::chrono::seconds(30));
    finisher.join();
    EXPECT_EQ(opened.Status, Status::Loaded) << opened.Message;
    // The earlier open could only have seen 5. Reading 6 shows that the values were loaded after
    // the owner's last save and not kept from the first attempt.
    EXPECT_EQ(waiting.GetInt("pp_levels_cleared"), 6);
    waiting.SetInt("pp_levels_cleared", 7);
    EXPECT_TRUE(waiting.LastError().empty()) << waiting.LastError();
}

} // namespace
} // namespace tintrove
