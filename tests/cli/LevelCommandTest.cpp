// Runs the built `tintrove` binary on small level files and checks what it
// prints on stdout and stderr and the exit code it gives.
#include "CliTest.h"

#include <string>
#include <vector>

namespace tintrove {
namespace {

using LevelCommandTest = CliTest;

// The grids are written row by row: two sizes, four start cells, four end cells, the best count,
// the rule count, then three colours for each rule.
const std::string ExampleText =
    "2 2 4278190335 65535 0 0 4278255615 4278255615 0 0 1 1 4278190335 65535 4278255615";
// The JSON grids go column by column, first x and then y. The file's first row, 4278190335 65535,
// therefore becomes the first entry of each of the two columns, and the zeros of the second row
// follow them.
const std::string ExampleJson =
    "{\"GridXSize\":2,\"GridYSize\":2,\"StartGridData\":[[4278190335,0],[65535,0]],"
    "\"EndGridData\":[[4278255615,0],[4278255615,0]],\"BestMovesCount\":1,"
    "\"MixingRules\":[[4278190335,65535,4278255615]]}\n";

// Gives each case a level.txt of its own and compares stdout and the exit code exactly. Cases that
// name another path, or none, still get the file but do not read it.
TEST_F(LevelCommandTest, ReportsEachCase) {
    struct Case {
        const char* Name;
        std::string FileText; // written to {dir}/level.txt
        std::vector<std::string> Args;
        int ExitCode;
        std::string Out;
        std::string Err; // exact; "usage" means: holds the usage line and nothing on stdout
    };
    const std::string usage = "usage";
    // With width 0 there are no cells to read, so in "0 3 7" the token right after the sizes is
    // the best count. A text that ends before the rule count, such as "1 1 0 0 5", is taken as
    // having no rules, and --write then adds the 0.
    const Case cases[] = {
        {"example as JSON", ExampleText + "\n", {"level", "{dir}/level.txt"}, 0, ExampleJson, ""},
        {"no rules, 3 x 1 columns",
         "3 1 1 2 3 0 0 9 5",
         {"level", "{dir}/level.txt"},
         0,
         "{\"GridXSize\":3,\"GridYSize\":1,\"StartGridData\":[[1],[2],[3]],"
         "\"EndGridData\":[[0],[0],[9]],\"BestMovesCount\":5,\"MixingRules\":[]}\n",
         ""},
        {"width 0",
         "0 3 7",
         {"level", "{dir}/level.txt"},
         0,
         "{\"GridXSize\":0,\"GridYSize\":3,\"StartGridData\":[],\"EndGridData\":[],"
         "\"BestMovesCount\":7,\"MixingRules\":[]}\n",
         ""},
        {"--write tidies spacing",
         "  " + ExampleText + "   \r\n",
         {"level", "{dir}/level.txt", "--write"},
         0,
         ExampleText + "\n",
         ""},
        {"--write before FILE adds the rule count",
         "1 1 0 0 5",
         {"level", "--write", "{dir}/level.txt"},
         0,
         "1 1 0 0 5 0\n",
         ""},
        {"malformed: negative rule count",
         "1 1 0 0 5 -1",
         {"level", "{dir}/level.txt"},
         2,
         "",
         "tintrove: level: {dir}/level.txt: malformed level text: negative rule count (token 5)\n"},
        {"sizes beyond the game's limits",
         "65536 65536 1 2 3",
         {"level", "{dir}/level.txt", "--write"},
         2,
         "",
         "tintrove: level: {dir}/level.txt: level beyond the game's limits: GridXSize 65536 is "
         "more than the 16 columns the game takes (token 0)\n"},
        {"malformed: empty file",
         "",
         {"level", "{dir}/level.txt"},
         2,
         "",
         "tintrove: level: {dir}/level.txt: malformed level text: text ends before GridXSize "
         "(token 0)\n"},
        {"missing file",
         ExampleText,
         {"level", "{dir}/absent.txt"},
         2,
         "",
         "tintrove: level: {dir}/absent.txt: cannot read: No such file or directory\n"},
        {"a folder",
         ExampleText,
         {"level", "{dir}"},
         2,
         "",
         "tintrove: level: {dir}: cannot read: Is a directory\n"},
        {"level without FILE", ExampleText, {"level"}, 2, "", usage},
        {"unknown flag", ExampleText, {"level", "{dir}/level.txt", "--json"}, 2, "", usage},
        {"two files", ExampleText, {"level", "{dir}/level.txt", "{dir}/level.txt"}, 2, "", usage},
        {"unknown command", ExampleText, {"levels", "{dir}/level.txt"}, 2, "", usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(Dir / "level.txt", c.FileText);
        const RunResult result = Run(c.Args);
        EXPECT_EQ(result.ExitCode, c.ExitCode);
        EXPECT_EQ(result.Out, c.Out);
        // The marker stands for a usage text that is only searched for, so that text can grow
        // without a change to these cases.
        if (c.Err == usage) {
            EXPECT_NE(result.Err.find("usage: tintrove"), std::string::npos) << result.Err;
        } else {
            // The temporary folder has a new name in each test, so the mark in the expected text
            // is replaced just as Run replaces it in the arguments.
            EXPECT_EQ(result.Err, InDir(c.Err, Dir));
        }
    }
}

// Text that --write prints must mean the same as the text it came from, and writing it once more
// must change nothing.
TEST_F(LevelCommandTest, WrittenTextReadsBackToTheSameRecord) {
    // A 3 x 2 board with tabs, a plus sign, a word in place of the third start cell, and a word
    // left over after the two rules. The exit codes below require all of these to be accepted.
    const std::string messy = " 3 2\t 1 +2 red 4 5 6 0 0 0 0 0 4294967295 12 2 1 2 3 4 5 6 extra\n";
    WriteFile(Dir / "messy.txt", messy);
    const RunResult original = Run({"level", "{dir}/messy.txt"});
    const RunResult written = Run({"level", "{dir}/messy.txt", "--write"});
    ASSERT_EQ(original.ExitCode, 0) << original.Err;
    ASSERT_EQ(written.ExitCode, 0) << written.Err;

    // --write prints the tidy text on stdout, so the test puts it in a file itself.
    WriteFile(Dir / "written.txt", written.Out);
    const RunResult reread = Run({"level", "{dir}/written.txt"});
    EXPECT_EQ(reread.ExitCode, 0) << reread.Err;
    // The JSON is compared, as the messy and the tidy text differ while the record they hold must
    // not.
    EXPECT_EQ(reread.Out, original.Out);
    EXPECT_EQ(Run({"level", "{dir}/written.txt", "--write"}).Out, written.Out);
}

} // namespace
} // namespace tintrove
