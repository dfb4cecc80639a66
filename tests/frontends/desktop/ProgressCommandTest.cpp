// `tintrove progress export|import` on real settings folders: a backup of a
// settings file of the build before level ids moves to another folder whole,
// a second import changes nothing, and a damaged code or a bad command line
// is refused and changes nothing.
#include "frontends/desktop/ProgressCommand.h"

#include "../../support/TempFiles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// What one run leaves behind. The two streams are kept apart so that a test can tell a refusal,
// which belongs in Err, from a result in Out.
struct Ran {
    int ExitCode = 0;
    std::string Out;
    std::string Err;
};

Ran RunProgress(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = ProgressCommand::Run(args, out, err);
    return {code, out.str(), err.str()};
}

// A file that cannot be read comes back as an empty string, so a search for a line in it fails as
// a plain mismatch.
std::string Read(const std::string& path) {
    return testsupport::ReadBytes(path).value_or("");
}

TEST(ProgressCommandTest, ABackupMovesProgressToAnotherFolderAndMergesOnce) {
    const testsupport::TempFolder from("progress-from");
    const testsupport::TempFolder to("progress-to");
    testsupport::WriteBytes(
        from.Path() + "/settings.txt",
        Read(std::string(TINTROVE_SOURCE_DIR) + "/tests/core/fixtures/settings_79e95ab.txt"));

    const Ran exported = RunProgress({"export", "--data-dir", from.Path()});
    ASSERT_EQ(exported.ExitCode, 0) << exported.Err;
    // The code is the output up to its first newline. The comparison after it then proves there is
    // nothing else: a second line, or a missing newline, would make the two strings differ.
    const std::string code = exported.Out.substr(0, exported.Out.find('\n'));
    EXPECT_EQ(exported.Out, code + "\n");
    // The old file was brought up to date on the way, as the game would.
    EXPECT_NE(Read(from.Path() + "/settings.txt").find("int pp_level_cat.Level_0001_best 1\n"),
              std::string::npos);

    const Ran imported = RunProgress({"import", code, "--data-dir", to.Path()});
    ASSERT_EQ(imported.ExitCode, 0) << imported.Err;
    EXPECT_EQ(imported.Out, "merged: 5 values improved\n");
    const std::string stored = Read(to.Path() + "/settings.txt");
    for (const char* line :
         {"int pp_level_cat.Level_0001_best 1\n", "int pp_level_cat.Level_0001_hints 1\n",
          "int pp_levels_cleared 1\n", "int pp_nux_finished 1\n", "int pp_coins_earned 0\n"}) {
        EXPECT_NE(stored.find(line), std::string::npos) << line << stored;
    }
    EXPECT_EQ(stored.find("pp_launch_count"), std::string::npos) << "launches stay with a device";
    // The same code into the same folder again: the first import already stored its values, so
    // none is left to improve.
    EXPECT_EQ(RunProgress({"import", code, "--data-dir", to.Path()}).Out,
              "merged: 0 values improved\n");
}

TEST(ProgressCommandTest, BadCodesAndCommandLinesAreRefusedAndChangeNothing) {
    const testsupport::TempFolder folder("progress-bad");
    const std::string code = RunProgress({"export", "--data-dir", folder.Path()}).Out;
    // The last character of the output is its newline, dropped here so that only the code itself
    // is altered.
    std::string changed = code.substr(0, code.size() - 1);
    // An A becomes B and anything else becomes A, so the character is sure to change yet stays a
    // letter. The code must be longer than three characters for this.
    changed[3] = changed[3] == 'A' ? 'B' : 'A';
    // Read after the export, since exporting can itself rewrite the settings file, and that must
    // not count as a change made by a refused command.
    const std::string before = Read(folder.Path() + "/settings.txt");
    struct Case {
        std::vector<std::string> Args;
        const char* Said;
    };
    const std::vector<Case> cases = {
        {{"import", changed, "--data-dir", folder.Path()}, "backup refused: it is cut short"},
        {{"import", "hello", "--data-dir", folder.Path()}, "backup refused: it has a character"},
        {{}, "bad arguments: say export or import"},
        {{"restore"}, "bad arguments: unknown action restore"},
        {{"import"}, "bad arguments: import needs the CODE"},
        {{"export", "--data-dir"}, "bad arguments: --data-dir needs one folder"},
        {{"export", "extra"}, "bad arguments: unknown argument extra"},
    };
    for (const Case& c : cases) {
        const Ran ran = RunProgress(c.Args);
        EXPECT_EQ(ran.ExitCode, 2) << c.Said;
        EXPECT_NE(ran.Err.find(c.Said), std::string::npos) << ran.Err;
        EXPECT_EQ(ran.Out, "") << c.Said;
    }
    // Compared once after the loop. Only the two imports that carry a code name this folder, so
    // the check speaks for those.
    EXPECT_EQ(Read(folder.Path() + "/settings.txt"), before);
}

} // namespace
} // namespace tintrove
