// `tintrove solve` and `tintrove check`: the verdict as JSON and as the exit
// code, the time limit, and bad input reported with its reason.
#include "CliTest.h"
#include "platform/image/PngFile.h"

#include <string>
#include <vector>

namespace tintrove {
namespace {

using SolveCommandTest = CliTest;

// Decimal RGBA words, as level text has them: 4294902015 is FFFF00FF, opaque yellow. The check
// command prints the same colours as six hex digits without the alpha byte, such as FFFF00.
const std::string Red = "4278190335";
const std::string Green = "16711935";
const std::string Yellow = "4294902015";
const std::string White = "4294967295";

std::string LevelPath(const char* name) {
    return std::string(TINTROVE_SOURCE_DIR) + "/data/Levels/" + name;
}

// A full 5 x 5 board of alternating red and green whose 25 rings must all go
// to one destination of yellow; the yellow of a mix turns red into green, so
// no colour is stuck for good and the search has far more states to go
// through than it can in a fraction of a second.
std::string HopelessLevel() {
    // The width is odd, so alternating along the text also alternates from row to row: neighbours
    // differ in both directions, with 13 reds and 12 greens.
    std::string text = "5 5";
    for (int i = 0; i < 25; ++i) {
        text += " " + (i % 2 == 0 ? Red : Green);
    }
    for (int i = 0; i < 25; ++i) {
        text += " " + Yellow;
    }
    // Best count 1 and two rules: red and green give yellow, yellow and red give green.
    return text + " 1 2 " + Red + " " + Green + " " + Yellow + " " + Yellow + " " + Red + " " +
           Green;
}

// The exit code carries the verdict: 0 for a win found, 1 for proof that there is none, 3 for
// undecided. In the JSON, solvable is true, false or null to match.
TEST_F(SolveCommandTest, PrintsTheVerdictAndExitsByIt) {
    WriteFile(Dir / "square.txt", "2 2 " + Red + " " + Green + " " + Red + " " + Green + " " +
                                      Yellow + " " + Yellow + " " + Yellow + " " + Yellow +
                                      " 3 1 " + Red + " " + Green + " " + Yellow);
    // One end cell is white, but both rings are red and there are no rules, so nothing can ever
    // fill it.
    WriteFile(Dir / "stuck.txt", "2 1 " + Red + " " + Red + " " + Red + " " + White + " 1 0");
    WriteFile(Dir / "hopeless.txt", HopelessLevel());
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        int ExitCode;
        // Only the start of the output is fixed, because the elapsed time after "ms" differs from
        // run to run.
        std::string OutStart;
    };
    // The square level needs three moves, so a bound of 2 ends the search without a win. That is
    // null and not false: a longer win has not been ruled out.
    const Case cases[] = {
        {"a shortest win",
         {"solve", "{dir}/square.txt"},
         0,
         "{\"solvable\":true,\"moves\":3,\"solution\":[\"1,1:L\",\"1,0:L\",\"0,0:D\"],"
         "\"expanded\":3,\"ms\":"},
        {"proved unsolvable",
         {"solve", "{dir}/stuck.txt"},
         1,
         "{\"solvable\":false,\"moves\":null,\"solution\":[],\"expanded\":"},
        {"beyond the move bound",
         {"solve", "{dir}/square.txt", "--max-moves", "2"},
         3,
         "{\"solvable\":null,\"moves\":null,\"solution\":[],\"expanded\":"},
        {"out of time",
         {"solve", "{dir}/hopeless.txt", "--timeout", "0.3"},
         3,
         "{\"solvable\":null,\"moves\":null,\"solution\":[],\"expanded\":"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const RunResult result = Run(c.Args);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << result.Err;
        EXPECT_EQ(result.Out.substr(0, c.OutStart.size()), c.OutStart);
    }
}

// The hopeless level on a 7 x 7 board of 48 rings: far more states than a
// small memory cap holds.
TEST_F(SolveCommandTest, ALargeLevelUnderAMemoryCapIsUndecidedNotAnAbort) {
    std::string text = "7 7";
    for (int i = 0; i < 49; ++i) {
        // Cell 24 is the centre of the 49 and is left empty in both grids, so 48 rings face 48 end
        // cells. Its index is even, so it takes away a red and leaves 24 of each colour.
        text += " " + (i == 24 ? std::string("0") : i % 2 == 0 ? Red : Green);
    }
    for (int i = 0; i < 49; ++i) {
        text += " " + (i == 24 ? std::string("0") : Yellow);
    }
    WriteFile(Dir / "large.txt", text + " 1 2 " + Red + " " + Green + " " + Yellow + " " + Yellow +
                                     " " + Red + " " + Green);
    // The timeout keeps the test short if the cap does not end the search. Stderr must still give
    // the memory cap as a reason.
    const RunResult result =
        Run({"solve", "{dir}/large.txt", "--max-memory", "8", "--timeout", "2"});
    EXPECT_EQ(result.ExitCode, 3) << result.Err;
    // 40 is the exact length of the expected text, so the two must change together.
    EXPECT_EQ(result.Out.substr(0, 40), "{\"solvable\":null,\"moves\":null,\"solution\"");
    EXPECT_NE(result.Err.find("undecided"), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("memory cap of 8 MB"), std::string::npos) << result.Err;
    const size_t memory = result.Out.find("\"memoryMB\":");
    // Must stop the test when the field is absent: npos + 11 would wrap around to 10 and the next
    // line would read a number from the wrong place.
    ASSERT_NE(memory, std::string::npos);
    // 11 is the length of the searched key with its quotes and colon. stoi reads the digits after
    // it and stops at the first other character.
    EXPECT_LE(std::stoi(result.Out.substr(memory + 11)), 8) << result.Out;
}

TEST_F(SolveCommandTest, BadInputExitsTwoWithItsReason) {
    WriteFile(Dir / "broken.txt", "2 2 0");
    std::string huge = "9 9";
    // 81 start cells and 81 end cells make 162. The text is well formed, so this level gets past
    // the parser and is refused for its size alone, with exit 2 and not the 3 of an undecided
    // search.
    for (int i = 0; i < 162; ++i) {
        huge += " " + Red;
    }
    WriteFile(Dir / "huge.txt", huge + " 1 0");
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        std::string ErrStart;
    };
    const Case cases[] = {
        {"no level", {"solve"}, "tintrove: solve: bad arguments: no level file"},
        {"bad bound",
         {"solve", LevelPath("Level_0001.txt"), "--max-moves", "-1"},
         "tintrove: solve: bad arguments: --max-moves needs a whole number from 0 to 1000"},
        {"bad timeout",
         {"solve", LevelPath("Level_0001.txt"), "--timeout", "never"},
         "tintrove: solve: bad arguments: --timeout needs a number of seconds above 0 and at "
         "most 86400"},
        {"missing level",
         {"solve", "{dir}/absent.txt"},
         "tintrove: solve: {dir}/absent.txt: cannot read:"},
        {"malformed level",
         {"solve", "{dir}/broken.txt"},
         "tintrove: solve: {dir}/broken.txt: malformed level text: text ends inside the start "
         "grid (token 3)"},
        {"too large for the solver",
         {"solve", "{dir}/huge.txt"},
         "tintrove: solve: {dir}/huge.txt: beyond the solver's limits: the level has 81 rings"},
        {"bad memory cap",
         {"solve", LevelPath("Level_0001.txt"), "--max-memory", "0"},
         "tintrove: solve: bad arguments: --max-memory needs a whole number of megabytes from 1 "
         "to 1048576"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const RunResult result = Run(c.Args);
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Out, "");
        // The placeholder is expanded before the length is taken, since the real path is longer or
        // shorter than {dir}. Comparing only that many characters lets the missing-file case leave
        // out the system's own reason.
        EXPECT_EQ(result.Err.substr(0, InDir(c.ErrStart, Dir).size()), InDir(c.ErrStart, Dir));
    }
}

// Each level but the first has its own fault, so the report shows every check at work, and one bad
// level is enough for exit 1.
TEST_F(SolveCommandTest, CheckReportsEachLevelAndFailsOnAnyBadOne) {
    const std::string twoReds = "2 1 " + Red + " " + Red + " " + Red + " " + Red;
    WriteFile(Dir / "good.txt", twoReds + " 1 0"); // optimum 1
    WriteFile(Dir / "wrongbest.txt", twoReds + " 4 0");
    // Two rings but a single end cell. Together with the unknown animation in the catalogue this
    // level has several faults, which the report joins with semicolons on one line.
    WriteFile(Dir / "uneven.txt", "2 1 " + Red + " " + Red + " " + Red + " 0 1 0");
    WriteFile(Dir / "again.txt", twoReds + " 1 0");
    WriteFile(Dir / "stretched.txt", twoReds + " 1 0");
    WriteFile(Dir / "notpng.txt", twoReds + " 1 0");
    // Green and yellow look alike to a viewer without red or green cones.
    WriteFile(Dir / "alike.txt", "2 2 " + Green + " " + Green + " " + Yellow + " " + Yellow + " " +
                                     Green + " " + Green + " " + Yellow + " " + Yellow + " 2 0");
    fs::create_directories(Dir / "Images");
    // ASSERT_TRUE returns only from this lambda, not from the test, so after a failed save the
    // test goes on. The shades differ between calls so that no two pictures are equal by accident;
    // the only repeat is good.png, listed twice in the catalogue.
    const auto picture = [this](const char* name, int32_t width, int32_t height, uint8_t shade) {
        std::string error;
        ASSERT_TRUE(SavePng((Dir / "Images" / name).string(),
                            PixelImage(width, height, {shade, shade, shade, 255}), error))
            << error;
    };
    picture("good.png", 2, 1, 10);
    // 4 x 2 pixels on a 2 x 1 board give 2 x 2 pixels per cell, which is allowed. The 3 x 1
    // picture below would need cells 1.5 pixels wide.
    picture("wrongbest.png", 4, 2, 20);
    picture("uneven.png", 2, 1, 30);
    picture("alike.png", 2, 2, 40);
    picture("stretched.png", 3, 1, 50);
    WriteFile(Dir / "Images" / "notpng.png", "hello");
    // The play order takes the first level of each group, then the second of each, and so on:
    // good, alike, wrongbest, again, uneven, then the rest of the longer group. The results
    // themselves are listed in catalogue order.
    WriteFile(Dir / "Catalogue.txt", "group 1\n"
                                     "level good.txt Images/good.png bounce\n"
                                     "level wrongbest.txt Images/wrongbest.png\n"
                                     "level uneven.txt Images/uneven.png twirl\n"
                                     "group 2\n"
                                     "level alike.txt Images/alike.png\n"
                                     "level again.txt Images/good.png\n"
                                     "level stretched.txt Images/stretched.png\n"
                                     "level notpng.txt Images/notpng.png\n");
    const RunResult result = Run({"check", "{dir}/Catalogue.txt"});
    EXPECT_EQ(result.ExitCode, 1) << result.Err;
    // The difficulty curve spans 6 of the 7 levels although only one passed, so a failed check
    // does not by itself keep a level out of it.
    EXPECT_EQ(result.Out,
              "play order: good.txt alike.txt wrongbest.txt again.txt uneven.txt stretched.txt "
              "notpng.txt\n"
              "ok   good.txt: optimum 1, 1 states, difficulty 1.0 (player 1.0 moves, dead 0%, "
              "branching 2.0, 2 shortest wins)\n"
              "FAIL wrongbest.txt: BestMovesCount is 4 but the optimum is 1\n"
              "FAIL uneven.txt: 2 rings but 1 end-layout cells: every ring ends in a "
              "destination; colour " +
                  Red +
                  " has 2 rings, no rule changes it, but 1 end-layout cells; unknown picture "
                  "animation 'twirl'\n"
                  "FAIL alike.txt: colours 00FF00 and FFFF00 look alike under protanopia: they "
                  "differ by 4.1 (CIEDE2000), at least 12 needed; colours 00FF00 and FFFF00 look "
                  "alike under deuteranopia: they differ by 8.7 (CIEDE2000), at least 12 needed\n"
                  "FAIL again.txt: picture Images/good.png is the same as good.txt's: every level "
                  "has its own picture\n"
                  "FAIL stretched.txt: picture Images/stretched.png is 3 x 1 pixels: not whole "
                  "square cells of a 2 x 1 board\n"
                  "FAIL notpng.txt: picture Images/notpng.png: not a PNG: it does not start with "
                  "the PNG signature\n"
                  "difficulty curve: 0 spikes in the play order of 6 levels\n"
                  "7 checked: 1 passed, 6 failed\n");

    // A catalogue that cannot be read is bad input and exits 2, while one that is read but lists
    // no level fails the check with 1.
    EXPECT_EQ(Run({"check", "{dir}/none.txt"}).ExitCode, 2);

    // A catalogue without a level is no game at all.
    WriteFile(Dir / "Empty.txt", "# nothing yet\ngroup 1\n");
    const RunResult empty = Run({"check", "{dir}/Empty.txt"});
    EXPECT_EQ(empty.ExitCode, 1);
    EXPECT_EQ(empty.Err, InDir("tintrove: check: {dir}/Empty.txt: no level to check: the "
                               "catalogue lists none\n",
                               Dir));
}

} // namespace
} // namespace tintrove
