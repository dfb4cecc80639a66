// The game in a real window under Xvfb: killed outright while it plays, the
// settings file in its data folder holds what was there and what the game
// wrote at once, and reads back whole; given a folder it cannot write, it
// says so on the terminal and plays on. Asked for a few frames, it plays them
// with its sounds still being made and quits cleanly.
#include "../../cli/CliTest.h"
#include "frontends/desktop/DataDirectory.h"
#include "platform/storage/FileSettingsStore.h"

namespace tintrove {
namespace {

using DesktopGameTest = CliTest;

TEST_F(DesktopGameTest, SettingsSurviveAKillDuringPlay) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (make deps)";
    }
    const fs::path data = Dir / "data";
    fs::create_directories(data);
    const std::string file = SettingsFileIn(data.string());
    WriteFile(file, "tintrove-settings 1\nint pp_levels_cleared 2\n");
    // Killed once the game has written its first value, or after 20 seconds.
    const std::string command = "xvfb-run -a sh -c '\"" + std::string(TINTROVE_BINARY) +
                                "\" --data-dir \"" + data.string() +
                                "\" 2>/dev/null & for i in $(seq 1 100); do grep -q "
                                "pp_launch_count \"" +
                                file +
                                "\" && break; sleep 0.2; done; kill -9 $!; wait' >/dev/null 2>&1";
    (void)std::system(command.c_str());

    FileSettingsStore store(file);
    const FileSettingsStore::OpenResult opened = store.Open();
    ASSERT_EQ(opened.Status, FileSettingsStore::OpenStatus::Loaded) << opened.Message;
    EXPECT_EQ(store.GetInt("pp_levels_cleared", -1), 2);
    // Written by the game at its start, before the kill.
    EXPECT_EQ(store.GetInt("pp_launch_count", 0), 1);
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(DesktopGameTest, AFolderThatCannotBeWrittenIsSaidOnTheTerminalAndPlayGoesOn) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (make deps)";
    }
    // A plain file where the data folder should be: no save succeeds, even as root.
    WriteFile(Dir / "data", "not a folder");
    const fs::path err = Dir / "stderr.txt";
    const fs::path alive = Dir / "alive.txt";
    // Once the first failed save is on the terminal, the game must still be running.
    const std::string command =
        "xvfb-run -a sh -c '\"" + std::string(TINTROVE_BINARY) + "\" --data-dir \"" +
        (Dir / "data").string() + "\" 2>\"" + err.string() +
        "\" & for i in $(seq 1 100); do grep -q \"Cannot store\" \"" + err.string() +
        "\" && break; sleep 0.2; done; sleep 1; kill -0 $! && echo yes >\"" + alive.string() +
        "\"; kill -9 $!; wait' >/dev/null 2>&1";
    (void)std::system(command.c_str());

    const std::string printed = ReadFile(err);
    // Said once, by the first save, however many saves fail after it.
    EXPECT_NE(printed.find("tintrove: Cannot store the launch count: settings not saved to " +
                           (Dir / "data").string() + "/settings.txt: "),
              std::string::npos)
        << printed;
    size_t lines = 0;
    for (size_t at = printed.find("settings.txt"); at != std::string::npos;
         at = printed.find("settings.txt", printed.find('\n', at))) {
        ++lines;
    }
    EXPECT_EQ(lines, 1u) << printed;
    EXPECT_EQ(ReadFile(alive), "yes\n") << "the game stopped: " << printed;
    EXPECT_EQ(ReadFile(Dir / "data"), "not a folder");
}

TEST_F(DesktopGameTest, ASecondGameOnAFolderSaysSoInOneLineAndLeavesTheFileAlone) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (make deps)";
    }
    const fs::path data = Dir / "data";
    FileSettingsStore owner(SettingsFileIn(data.string()));
    owner.Open();
    owner.SetInt("pp_levels_cleared", 3);
    const std::string saved = ReadFile(data / "settings.txt");
    const fs::path err = Dir / "stderr.txt";
    const std::string command = "xvfb-run -a \"" + std::string(TINTROVE_BINARY) +
                                "\" --frames 30 --data-dir \"" + data.string() +
                                "\" >/dev/null 2>\"" + err.string() + "\"";
    (void)std::system(command.c_str());

    const std::string printed = ReadFile(err);
    EXPECT_NE(printed.find("tintrove: settings file " + (data / "settings.txt").string() +
                           " is in use by another process (" + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << printed;
    size_t lines = 0;
    for (size_t at = printed.find("settings"); at != std::string::npos;
         at = printed.find("settings", printed.find('\n', at))) {
        ++lines;
    }
    EXPECT_EQ(lines, 1u) << printed;
    EXPECT_EQ(ReadFile(data / "settings.txt"), saved);
}

// ALSA with a configuration that names no device: the sound libraries would
// print their own lines here, on any machine.
TEST_F(DesktopGameTest, WithoutAnAudioDeviceOnlyTheGamesOwnLineIsPrinted) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (make deps)";
    }
    WriteFile(Dir / "asound.conf", "");
    const std::string noDevice = "env -u ALSOFT_LOGLEVEL ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH=\"" +
                                 (Dir / "asound.conf").string() + "\" ";
    struct Case {
        const char* Name;
        std::string Command;
        int ExitCode;
        std::string Printed;
    };
    const std::vector<Case> cases = {
        {"the game",
         "xvfb-run -a \"" + std::string(TINTROVE_BINARY) + "\" --frames 3 --data-dir \"" +
             (Dir / "data").string() + "\"",
         0, "tintrove: no audio device (OpenAL found none): playing silently\n"},
        {"--listen",
         "\"" + std::string(TINTROVE_BINARY) + "\" --listen \"" + std::string(TINTROVE_SOURCE_DIR) +
             "/data/Levels/Level_0001.txt\"",
         1,
         "tintrove --listen: no audio device (OpenAL found none), so there is nothing to hear "
         "the level on\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string command =
            noDevice + c.Command + " >/dev/null 2>\"" + (Dir / "err.txt").string() + "\"";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.ExitCode) << status;
        EXPECT_EQ(ReadFile(Dir / "err.txt"), c.Printed);
    }
}

TEST_F(DesktopGameTest, AFewFramesWithTheirSoundsThenACleanExit) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (make deps)";
    }
    // A sound device that writes to a file, so the sounds are made on the
    // worker while the frames run.
    WriteFile(Dir / "alsoft.conf",
              "[general]\ndrivers = wave\n[wave]\nfile = " + (Dir / "out.wav").string() + "\n");
    const std::string command = "ALSOFT_CONF=\"" + (Dir / "alsoft.conf").string() +
                                "\" xvfb-run -a \"" + std::string(TINTROVE_BINARY) +
                                "\" --frames 3 --data-dir \"" + (Dir / "data").string() +
                                "\" >/dev/null 2>\"" + (Dir / "err.txt").string() + "\"";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(Dir / "err.txt");
    EXPECT_TRUE(fs::exists(Dir / "out.wav"));

    for (const char* frames : {"0", "-2", "x", ""}) {
        SCOPED_TRACE(frames);
        const RunResult bad = Run({"--frames", frames});
        EXPECT_EQ(bad.ExitCode, 2);
        EXPECT_EQ(bad.Err.rfind("tintrove: bad arguments: --frames needs a whole number from 1\n"
                                "usage: ",
                                0),
                  0u)
            << bad.Err;
    }
}

} // namespace
} // namespace tintrove
