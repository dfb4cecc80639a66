// Inputs beyond what the game takes, given to every tool that reads a level:
// each is refused with one clear line and exit 2, well within a memory and
// CPU limit, however much the input announces.
#include "CliTest.h"

#include <string>
#include <sys/stat.h>
#include <vector>

namespace tintrove {
namespace {

using InputBoundsTest = CliTest;

// Far below what any of these inputs asked for before they were bounded.
constexpr RunLimits Bounded{rlim_t{512} << 20, 20};

// Tries each input on three commands, since each must turn it away by itself. The expected line
// differs only in the command's name.
TEST_F(InputBoundsTest, EveryToolRefusesALevelBeyondTheLimitsInOneLine) {
    const std::string rule = " 4278190335 65535 4278255615";
    std::string manyRules = "1 1 0 0 5 1000000";
    // The loop stops at the first size above 1048576 bytes. The 17-character head plus 37449 rules
    // of 28 characters makes 1048589, so the file is just 13 bytes too long and still far short of
    // the million rules it announces.
    while (manyRules.size() <= (size_t{1} << 20)) {
        manyRules += rule;
    }
    const std::string beyond = "level beyond the game's limits: ";
    struct Case {
        const char* Name;
        std::string Text; // written to {dir}/level.txt
        std::string Says; // after "tintrove: COMMAND: {dir}/level.txt: "
    };
    // Token numbers count from 0: in "1 1 0 0 1431655765 0" the best count is token 4, after two
    // sizes, one start cell and one end cell. A size is refused even when the other is 0 and the
    // board would hold no cells. With 200 x 200 the width is named, as it comes first.
    const Case cases[] = {
        {"no columns, very tall", "0 2147483647 5 0",
         beyond + "GridYSize 2147483647 is more than the 16 rows the game takes (token 1)"},
        {"tall enough to overflow the mask", "0 21474837 0 0",
         beyond + "GridYSize 21474837 is more than the 16 rows the game takes (token 1)"},
        {"no rows, very wide", "2147483647 0 5 0",
         beyond + "GridXSize 2147483647 is more than the 16 columns the game takes (token 0)"},
        {"one column of 32000", "1 32000",
         beyond + "GridYSize 32000 is more than the 16 rows the game takes (token 1)"},
        {"200 x 200", "200 200",
         beyond + "GridXSize 200 is more than the 16 columns the game takes (token 0)"},
        {"a best count the HUD cannot count to", "1 1 0 0 1431655765 0",
         beyond + "BestMovesCount 1431655765 is more than the 9999 moves the game takes (token 4)"},
        {"a million rules announced", "1 1 0 0 5 1000000 1 2 3",
         beyond + "rule count 1000000 is more than the 256 rules the game takes (token 5)"},
        {"a million rules written out", manyRules, "cannot read: larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        WriteFile(Dir / "level.txt", c.Text);
        for (const char* command : {"level", "solve", "replay"}) {
            SCOPED_TRACE(std::string(c.Name) + ", " + command);
            // A run killed by a limit has no exit status of its own and Run gives -1 for it, so
            // the check for 2 below fails.
            const RunResult result = Run({command, "{dir}/level.txt"}, Bounded);
            EXPECT_EQ(result.ExitCode, 2);
            EXPECT_EQ(result.Out, "");
            // The whole of stderr is compared, so a second line would fail the test as well.
            EXPECT_EQ(result.Err, InDir("tintrove: " + std::string(command) +
                                            ": {dir}/level.txt: " + c.Says + "\n",
                                        Dir));
        }
    }
}

TEST_F(InputBoundsTest, OnlyARegularFileIsRead) {
    // Opening a FIFO to read normally blocks until someone opens it to write. A blocked process
    // uses no CPU time, so the CPU limit would not end it and this test would hang.
    ASSERT_EQ(mkfifo((Dir / "fifo").c_str(), 0600), 0);
    struct Case {
        const char* Name;
        std::string Path;
        std::string Why;
    };
    const Case cases[] = {
        {"an endless device", "/dev/zero", "not a regular file"},
        {"a FIFO nobody writes to", "{dir}/fifo", "not a regular file"},
        {"a folder", "{dir}", "Is a directory"},
    };
    for (const Case& c : cases) {
        for (const char* command : {"level", "solve", "replay"}) {
            SCOPED_TRACE(std::string(c.Name) + ", " + command);
            const RunResult result = Run({command, c.Path}, Bounded);
            EXPECT_EQ(result.ExitCode, 2);
            EXPECT_EQ(result.Err, InDir("tintrove: " + std::string(command) + ": " + c.Path +
                                            ": cannot read: " + c.Why + "\n",
                                        Dir));
        }
    }
}

// Here the bad level is a finding and not a bad argument: it goes into the report on stdout, with
// exit 1 where the other commands give 2.
TEST_F(InputBoundsTest, CheckSaysWhyALevelIsRefused) {
    WriteFile(Dir / "tall.txt", "0 2147483647 5 0");
    WriteFile(Dir / "Catalogue.txt", "group 1\nlevel tall.txt tall.png\n");
    WriteFile(Dir / "tall.png", "");
    const RunResult result = Run({"check", "{dir}/Catalogue.txt"}, Bounded);
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Out, "play order: tall.txt\n"
                          "FAIL tall.txt: level beyond the game's limits: GridYSize 2147483647 is "
                          "more than the 16 rows the game takes (token 1)\n"
                          "1 checked: 0 passed, 1 failed\n");
}

} // namespace
} // namespace tintrove
