// `tintrove replay`: a level played headless through the real game scene and
// input path, reported as JSON; bad arguments and bad levels exit 2.
#include "CliTest.h"

#include <string>
#include <vector>

namespace tintrove {
namespace {

using ReplayCommandTest = CliTest;

// Level text and JSON both write a colour as the decimal value of a 32-bit RGBA word with red in
// the top byte: 4278190335 is FF0000FF, opaque red, and 65535 is 0000FFFF, opaque blue. These
// constants must stand before SquareLevel, which is built from them, because globals in one source
// file are initialised in the order they are defined.
const std::string Red = "4278190335";
const std::string Green = "16711935";
const std::string Blue = "65535";
const std::string Yellow = "4294902015";
const std::string Magenta = "4278255615";

// Reds and greens on a 2 x 2 board that mix to a yellow picture in three moves.
const std::string SquareLevel = "2 2 " + Red + " " + Green + " " + Red + " " + Green + " " +
                                Yellow + " " + Yellow + " " + Yellow + " " + Yellow + " 3 1 " +
                                Red + " " + Green + " " + Yellow;

// Names a level from the source tree, so the tests that use it also depend on what those files
// hold. Level_0001 must be won by 0,0:R without a rules popup, Level_0002 must stay 2 x 1, and
// Level_0003 and Level_0004 must open with the rules popup.
std::string LevelPath(const char* name) {
    return std::string(TINTROVE_SOURCE_DIR) + "/data/Levels/" + name;
}

// Compares the whole JSON line for each run, so a new field, another field order or a change in
// the recorded seconds fails here and the expected text has to follow.
TEST_F(ReplayCommandTest, PlaysMovesThroughTheBoard) {
    // Level text is the width and height, the start cells, the end cells, the best move count, the
    // number of rules, and then three colours per rule, the third being the result. Here that
    // reads 2 x 1, two red rings, two red end cells, best 1 and 0 rules.
    WriteFile(Dir / "two.txt", "2 1 " + Red + " " + Red + " " + Red + " " + Red + " 1 0");
    WriteFile(Dir / "square.txt", SquareLevel);
    // One rule turns red and blue into magenta, and a level with a rule opens its popup over the
    // board. The case that plays this file therefore starts with close-rules, while the files with
    // 0 rules need no such action.
    WriteFile(Dir / "mix.txt", "2 1 " + Red + " " + Blue + " " + Magenta + " " + Magenta + " 1 1 " +
                                   Red + " " + Blue + " " + Magenta);
    // Three reds that must all end in one stack need two moves, so a single move leaves a game
    // still in progress, with something to undo and redo.
    WriteFile(Dir / "three.txt",
              "3 1 " + Red + " " + Red + " " + Red + " " + Red + " " + Red + " " + Red + " 2 0");
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        std::string Out; // exact JSON line
    };
    // A destination of three leaves a stack of two on the board, as the redo case shows. The moved
    // ring is listed last in its new cell: ring 0 swiped onto ring 1 gives ids 1, 0. Undo takes
    // steps back from 1 to 0, but totalMoves stays 1 and undos becomes 1, since the statistics
    // count what was done and not what still stands. Redo brings steps back to 1 and leaves
    // totalMoves at 1. The mask is 100 pixels per cell each way, with no opaque pixel until the
    // win.
    const Case cases[] = {
        {"one move stacks two reds, clears the board and plays the level end",
         {"replay", "{dir}/two.txt", "--seed", "3", "0,0:R"},
         "{\"state\":\"LevelComplete\",\"steps\":1,\"won\":true,\"atRest\":true,\"winnable\":true,"
         "\"bestRemaining\":0,\"cells\":[{\"x\":0,\"y\":0,"
         "\"blocked\":false,\"rings\":[]},{\"x\":1,\"y\":0,\"blocked\":false,\"rings\":[]}],"
         "\"destinations\":[{\"color\":" +
             Red +
             ",\"count\":2,\"collected\":[]}],\"stars\":3,\"analytics\":[\"Start "
             "Level_0001\",\"Complete Level_0001\"],"
             "\"stats\":{\"level\":{\"id\":\"cat.two\",\"attempts\":1,\"wins\":1,\"winMoves\":[1],"
             "\"best\":1,\"hints\":0,\"undos\":0,\"seconds\":3},\"overall\":{\"levelsCleared\":1,"
             "\"totalMoves\":1,\"streak\":1,\"longestStreak\":1}},\"mask\":{\"width\":200,"
             "\"height\":100,"
             "\"opaque\":13310},\"log\":[]}\n"},
        {"the solver's three moves win a level with rules once its popup is closed",
         {"replay", "{dir}/square.txt", "--seed", "3", "close-rules", "1,1:L", "1,0:L", "0,0:D"},
         "{\"state\":\"LevelComplete\",\"steps\":3,\"won\":true,\"atRest\":true,\"winnable\":true,"
         "\"bestRemaining\":0,\"cells\":[{\"x\":0,\"y\":0,"
         "\"blocked\":false,\"rings\":[]},{\"x\":1,\"y\":0,\"blocked\":false,\"rings\":[]},"
         "{\"x\":0,\"y\":1,\"blocked\":false,\"rings\":[]},{\"x\":1,\"y\":1,\"blocked\":false,"
         "\"rings\":[]}],\"destinations\":[{\"color\":" +
             Yellow +
             ",\"count\":4,\"collected\":[]}],"
             "\"stars\":3,\"analytics\":[\"Start Level_0001\",\"Complete Level_0001\"],"
             "\"stats\":{\"level\":{\"id\":\"cat.square\",\"attempts\":1,\"wins\":1,\"winMoves\":["
             "3],\"best\":3,\"hints\":0,\"undos\":0,\"seconds\":4},\"overall\":{\"levelsCleared\":"
             "1,\"totalMoves\":3,\"streak\":1,\"longestStreak\":1}},\"mask\":{"
             "\"width\":200,\"height\":200,\"opaque\":30330},\"log\":[]}\n"},
        {"a swipe off the board is refused",
         {"replay", "{dir}/mix.txt", "close-rules", "0,0:L"},
         "{\"state\":\"InGame\",\"steps\":0,\"won\":false,\"atRest\":true,\"winnable\":true,"
         "\"bestRemaining\":1,\"cells\":[{\"x\":0,\"y\":0,\"blocked\":"
         "false,\"rings\":[{\"id\":0,\"color\":" +
             Red +
             "}]},{\"x\":1,\"y\":0,\"blocked\":false,"
             "\"rings\":[{\"id\":1,\"color\":" +
             Blue + "}]}],\"destinations\":[{\"color\":" + Magenta +
             ",\"count\":2,\"collected\":[]}],\"stars\":0,\"analytics\":[\"Start "
             "Level_0001\"],"
             "\"stats\":{\"level\":{\"id\":\"cat.mix\",\"attempts\":1,\"wins\":0,\"winMoves\":[],"
             "\"best\":null,\"hints\":0,\"undos\":0,\"seconds\":4},\"overall\":{\"levelsCleared\":"
             "0,\"totalMoves\":0,\"streak\":1,\"longestStreak\":1}},\"mask\":{\"width\":200,"
             "\"height\":100,"
             "\"opaque\":0},\"log\":[]}\n"},
        {"an undone move puts the ring back",
         {"replay", "{dir}/three.txt", "--fps", "30", "0,0:R", "undo"},
         "{\"state\":\"InGame\",\"steps\":0,\"won\":false,\"atRest\":true,\"winnable\":true,"
         "\"bestRemaining\":2,\"cells\":[{\"x\":0,\"y\":0,\"blocked\":"
         "false,\"rings\":[{\"id\":0,\"color\":" +
             Red +
             "}]},{\"x\":1,\"y\":0,\"blocked\":false,"
             "\"rings\":[{\"id\":1,\"color\":" +
             Red +
             "}]},{\"x\":2,\"y\":0,\"blocked\":false,"
             "\"rings\":[{\"id\":2,\"color\":" +
             Red + "}]}],\"destinations\":[{\"color\":" + Red +
             ",\"count\":3,\"collected\":[]}],\"stars\":0,\"analytics\":[\"Start "
             "Level_0001\"],"
             "\"stats\":{\"level\":{\"id\":\"cat.three\",\"attempts\":1,\"wins\":0,\"winMoves\":[],"
             "\"best\":null,\"hints\":0,\"undos\":1,\"seconds\":7},\"overall\":{\"levelsCleared\":"
             "0,\"totalMoves\":1,\"streak\":1,\"longestStreak\":1}},\"mask\":{\"width\":300,"
             "\"height\":100,"
             "\"opaque\":0},\"log\":[]}\n"},
        {"a redone move stacks the rings again",
         {"replay", "{dir}/three.txt", "--fps", "30", "0,0:R", "undo", "redo"},
         "{\"state\":\"InGame\",\"steps\":1,\"won\":false,\"atRest\":true,\"winnable\":true,"
         "\"bestRemaining\":1,\"cells\":[{\"x\":0,\"y\":0,\"blocked\":false,\"rings\":[]},"
         "{\"x\":1,\"y\":0,\"blocked\":false,\"rings\":[{\"id\":1,\"color\":" +
             Red + "},{\"id\":0,\"color\":" + Red +
             "}]},{\"x\":2,\"y\":0,\"blocked\":false,"
             "\"rings\":[{\"id\":2,\"color\":" +
             Red + "}]}],\"destinations\":[{\"color\":" + Red +
             ",\"count\":3,\"collected\":[]}],\"stars\":0,\"analytics\":[\"Start "
             "Level_0001\"],"
             "\"stats\":{\"level\":{\"id\":\"cat.three\",\"attempts\":1,\"wins\":0,\"winMoves\":[],"
             "\"best\":null,\"hints\":0,\"undos\":1,\"seconds\":7},\"overall\":{\"levelsCleared\":"
             "0,\"totalMoves\":1,\"streak\":1,\"longestStreak\":1}},\"mask\":{\"width\":300,"
             "\"height\":100,"
             "\"opaque\":0},\"log\":[]}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const RunResult result = Run(c.Args);
        // Stderr is streamed into the failure message because it holds the reason when a run exits
        // with another code.
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Out, c.Out);
    }
}

// A hint action plays the move it shows, so three hints in a row are three steps. Winning in
// exactly three, the best count of SquareLevel, is what shows the hints followed a shortest win.
TEST_F(ReplayCommandTest, HintsPlayAShortestWinAndABoardThatCannotBeWonGetsNone) {
    WriteFile(Dir / "square.txt", SquareLevel);
    // Red on blue makes magenta, which no destination takes.
    WriteFile(Dir / "trap.txt", "4 1 " + Red + " " + Red + " " + Blue + " " + Blue + " " + Red +
                                    " " + Red + " " + Blue + " " + Blue + " 2 1 " + Red + " " +
                                    Blue + " " + Magenta);
    const RunResult won =
        Run({"replay", "{dir}/square.txt", "close-rules", "hint", "hint", "hint"});
    EXPECT_EQ(won.ExitCode, 0) << won.Err;
    // rfind with position 0 can match only at the very start of the text, so a result of 0 means
    // "starts with". Only the head of the JSON is held to, which leaves the board, statistics and
    // mask free to change without touching this test.
    EXPECT_EQ(won.Out.rfind("{\"state\":\"LevelComplete\",\"steps\":3,\"won\":true,", 0), 0u)
        << won.Out;

    // The swipe puts the second red on the first blue. The rule makes magenta of them, and the end
    // cells are only red and blue, so those rings can never be collected. A lost board is still a
    // valid result: the exit code is 0, winnable is false and bestRemaining is null instead of a
    // number.
    const RunResult trapped = Run({"replay", "{dir}/trap.txt", "close-rules", "1,0:R"});
    EXPECT_EQ(trapped.ExitCode, 0) << trapped.Err;
    EXPECT_EQ(trapped.Out.rfind(
                  "{\"state\":\"InGame\",\"steps\":1,\"won\":false,\"atRest\":true,\"winnable\":"
                  "false,\"bestRemaining\":null,",
                  0),
              0u)
        << trapped.Out;
    // A hint with no move to show has nothing to play: the action is refused.
    const RunResult hinted = Run({"replay", "{dir}/trap.txt", "close-rules", "1,0:R", "hint"});
    // A refused action ends the run with exit 2 and no JSON, although the two actions before it
    // were played.
    EXPECT_EQ(hinted.ExitCode, 2);
    EXPECT_EQ(hinted.Out, "");
    // Actions are numbered from 1 and close-rules counts as one, so the hint is action 3.
    EXPECT_EQ(hinted.Err, InDir("tintrove: replay: {dir}/trap.txt: action 3 (hint): the hint shows "
                                "no move: the board can no longer be won\n",
                                Dir));
}

// Covers three stages of refusal. Bad arguments are reported without a path, an unreadable or
// malformed level with its path, and an action that cannot be played with the path, its number and
// its text. Each of them exits 2 and prints nothing on stdout.
TEST_F(ReplayCommandTest, BadInputExitsTwoWithOneClearLine) {
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        std::string ErrStart; // the first line of stderr starts with this
    };
    // The size promises four start cells and only one follows, so the text runs out inside the
    // start grid.
    WriteFile(Dir / "broken.txt", "2 2 0");
    // A word such as -1,0:R is reported as a bad action and not as an unknown option, although it
    // begins with a dash. In the Level_0002 case the swipe 0,0:L, which leads off the board, is
    // accepted as action 2; only 2,0:U, which starts outside the board, is refused. The value 0
    // for --fps is the first one below its range.
    const Case cases[] = {
        {"no level", {"replay"}, "tintrove: replay: bad arguments: no level file"},
        {"bad action",
         {"replay", LevelPath("Level_0001.txt"), "0,0:X"},
         "tintrove: replay: bad arguments: bad action 0,0:X"},
        {"negative cell",
         {"replay", LevelPath("Level_0001.txt"), "-1,0:R"},
         "tintrove: replay: bad arguments: bad action -1,0:R"},
        {"bad wait",
         {"replay", LevelPath("Level_0001.txt"), "wait:soon"},
         "tintrove: replay: bad arguments: bad action wait:soon"},
        {"fps out of range",
         {"replay", LevelPath("Level_0001.txt"), "--fps", "0"},
         "tintrove: replay: bad arguments: --fps needs a whole number from 1 to 1000"},
        {"seed without a value",
         {"replay", LevelPath("Level_0001.txt"), "--seed"},
         "tintrove: replay: bad arguments: --seed needs a non-negative whole number"},
        {"unknown option",
         {"replay", LevelPath("Level_0001.txt"), "--fast"},
         "tintrove: replay: bad arguments: unknown option --fast"},
        {"missing level",
         {"replay", "{dir}/absent.txt"},
         "tintrove: replay: {dir}/absent.txt: cannot read: No such file or directory"},
        {"malformed level",
         {"replay", "{dir}/broken.txt", "0,0:R"},
         "tintrove: replay: {dir}/broken.txt: malformed level text: text ends inside the start "
         "grid (token 3)"},
        // The board would read a press outside it as its centre cell and move
        // a real stack.
        {"a swipe from a cell not on the board",
         {"replay", LevelPath("Level_0002.txt"), "close-rules", "0,0:L", "2,0:U"},
         "tintrove: replay: " + LevelPath("Level_0002.txt") +
             ": action 3 (2,0:U): cell 2,0 is not on the board of 2 x 1 cells"},
        {"a swipe the open rules popup would swallow",
         {"replay", LevelPath("Level_0004.txt"), "0,0:R"},
         "tintrove: replay: " + LevelPath("Level_0004.txt") +
             ": action 1 (0,0:R): the rules popup covers the board: close it first with "
             "close-rules"},
        {"a tap on a path that names no element",
         {"replay", LevelPath("Level_0001.txt"), "tap:MainCanvas/Hud/Hint"},
         "tintrove: replay: " + LevelPath("Level_0001.txt") +
             ": action 1 (tap:MainCanvas/Hud/Hint): no UI element at MainCanvas/Hud/Hint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const RunResult result = Run(c.Args);
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Out, "");
        // Cuts stderr at its first line break and compares that line in full, so text on later
        // lines is ignored. Without a line break find returns npos and substr keeps the whole
        // text. InDir puts the real directory in place of {dir}, as the message holds the expanded
        // path.
        EXPECT_EQ(result.Err.substr(0, result.Err.find('\n')), InDir(c.ErrStart, Dir));
    }
}

// Two reds on a green and a blue, turned over twice, send rings back and forth
// between the two cells for ever (the rules model says so too). Its best count
// leaves room for the moves when the move limit is built in.
TEST_F(ReplayCommandTest, ABoardThatNeverComesToRestIsReportedAndFails) {
    // The level has three rules that feed each other: red and green give blue, blue and green give
    // red, red and blue give green. No colour is final, which is what lets the stacks keep turning
    // over.
    WriteFile(Dir / "endless.txt",
              "2 3 0 4278190335 0 4278190335 16711935 16711935 16711935 16711935 4278190335 0 "
              "4278190335 0 9 3 4278190335 16711935 65535 65535 16711935 4278190335 4278190335 "
              "65535 16711935");
    // Each action is normally followed by a wait for rest, so the run stops at action 3, the
    // second swipe. The last swipe, 0,2:R, is never played, and steps is 2.
    const RunResult result =
        Run({"replay", "{dir}/endless.txt", "close-rules", "1,2:U", "1,1:U", "0,2:R"});
    // Exit 1 sets a board that never rests apart from bad input, which exits 2. The JSON is still
    // printed here, with atRest false, so the caller can see the state the run stopped in.
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, InDir("tintrove: replay: {dir}/endless.txt: the board did not come to "
                                "rest: still busy 30 s of game time after action 3 (1,1:U)\n",
                                Dir));
    // The start of the JSON is enough here, because the rings are still moving and their places
    // depend on the moment the wait gave up.
    EXPECT_EQ(
        result.Out.rfind("{\"state\":\"InGame\",\"steps\":2,\"won\":false,\"atRest\":false,", 0),
        0u)
        << result.Out;

    // Played without settling, the run waits for rest once the actions end.
    const RunResult quick = Run(
        {"replay", "{dir}/endless.txt", "close-rules", "1,2:U", "wait:1", "--no-settle", "1,1:U"});
    // wait:1 gives the first swipe a second of game time to finish, since no settling does it
    // here. It counts as action 3, while the option --no-settle takes no number, so the last swipe
    // is action 4.
    EXPECT_EQ(quick.ExitCode, 1);
    EXPECT_EQ(quick.Err, InDir("tintrove: replay: {dir}/endless.txt: the board did not come to "
                               "rest: still busy 30 s of game time after the last action, "
                               "action 4 (1,1:U)\n",
                               Dir));
}

// An undo, redo or reset is a tap on the HUD's button: one a player could not
// take is refused, as a swipe the rules popup would swallow is.
TEST_F(ReplayCommandTest, AnUndoRedoOrResetThatCannotBeTakenIsRefusedWithWhy) {
    // With no rules there is no popup over the buttons, so these cases reach the checks on the
    // move history itself.
    WriteFile(Dir / "three.txt",
              "3 1 " + Red + " " + Red + " " + Red + " " + Red + " " + Red + " " + Red + " 2 0");
    // This level does open with the popup. The wait before the undo is accepted while the popup is
    // up; only the action that needs a button is refused.
    const std::string level3 = LevelPath("Level_0003.txt");
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        std::string Err;
    };
    // The second undo follows in the next frame and already finds no move, so a move leaves the
    // history when its undo starts and not when the ring has landed. The two resets are actions 3
    // and 4 although --no-settle stands before them. Swiping 0,0:R and then 1,0:R stacks all three
    // reds and wins, after which the undo button is gone.
    const Case cases[] = {
        {"the rules popup open over the buttons",
         {"replay", level3, "wait:1", "undo"},
         "tintrove: replay: " + level3 +
             ": action 2 (undo): the rules popup covers the undo button: close it first with "
             "close-rules"},
        {"nothing to undo",
         {"replay", "{dir}/three.txt", "undo"},
         "tintrove: replay: {dir}/three.txt: action 1 (undo): there is no move to undo"},
        {"a second undo of the one move",
         {"replay", "{dir}/three.txt", "--no-settle", "0,0:R", "undo", "undo"},
         "tintrove: replay: {dir}/three.txt: action 3 (undo): there is no move to undo"},
        {"nothing to redo",
         {"replay", "{dir}/three.txt", "0,0:R", "redo"},
         "tintrove: replay: {dir}/three.txt: action 2 (redo): there is no undone move to redo"},
        {"nothing to reset",
         {"replay", "{dir}/three.txt", "reset"},
         "tintrove: replay: {dir}/three.txt: action 1 (reset): there is no move to reset"},
        {"a reset while one runs",
         {"replay", "{dir}/three.txt", "0,0:R", "1,0:R", "--no-settle", "reset", "reset"},
         "tintrove: replay: {dir}/three.txt: action 4 (reset): a reset is already under way"},
        {"the level won, which hides the buttons",
         {"replay", "{dir}/three.txt", "0,0:R", "1,0:R", "wait:0", "undo"},
         "tintrove: replay: {dir}/three.txt: action 4 (undo): the undo button is not shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const RunResult result = Run(c.Args);
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Out, "");
        // Stderr must be this one line and nothing more, unlike the bad input test, which looks at
        // the first line only.
        EXPECT_EQ(result.Err, InDir(c.Err, Dir) + "\n");
    }
}

// Without settling each action comes in the frame after the one before: the
// second swipe finds the first stack still in the air and only counts, and
// an undo at once after it takes that empty step back alone.
TEST_F(ReplayCommandTest, WithoutSettlingEachActionComesInTheNextFrame) {
    // 0,0:R and 2,0:L both aim at the middle cell, so the second swipe meets the first ring there,
    // either landed or still on its way.
    WriteFile(Dir / "three.txt",
              "3 1 " + Red + " " + Red + " " + Red + " " + Red + " " + Red + " " + Red + " 2 0");
    // The JSON of the right-hand cell once its ring has left. Finding it in the output means that
    // 2,0:L really moved the ring.
    const std::string moved = "{\"x\":2,\"y\":0,\"blocked\":false,\"rings\":[]}";
    const RunResult settled = Run({"replay", "{dir}/three.txt", "0,0:R", "2,0:L"});
    EXPECT_EQ(settled.ExitCode, 0) << settled.Err;
    EXPECT_NE(settled.Out.find(moved), std::string::npos) << settled.Out;

    const RunResult quick = Run({"replay", "{dir}/three.txt", "--no-settle", "0,0:R", "2,0:L"});
    EXPECT_EQ(quick.ExitCode, 0) << quick.Err;
    // Both swipes count as steps, yet the game is not won. The final report is at rest because the
    // command waits for the board after the last action even with --no-settle.
    EXPECT_EQ(
        quick.Out.rfind("{\"state\":\"InGame\",\"steps\":2,\"won\":false,\"atRest\":true,", 0), 0u)
        << quick.Out;
    EXPECT_EQ(quick.Out.find(moved), std::string::npos) << quick.Out;

    const RunResult undone =
        Run({"replay", "{dir}/three.txt", "--no-settle", "0,0:R", "2,0:L", "undo"});
    EXPECT_EQ(undone.ExitCode, 0) << undone.Err;
    // Of the two steps one is left, and the right-hand ring is still in its cell, where it stood
    // all along.
    EXPECT_EQ(undone.Out.rfind("{\"state\":\"InGame\",\"steps\":1,", 0), 0u) << undone.Out;
    EXPECT_EQ(undone.Out.find(moved), std::string::npos) << undone.Out;
}

TEST_F(ReplayCommandTest, ASettingsFileKeepsWhatTheGameStores) {
    // The same file is used by every run of this test. Nothing here creates the settings directory
    // beforehand.
    const std::vector<std::string> args = {"replay", LevelPath("Level_0001.txt"), "--settings",
                                           "{dir}/settings/store.txt"};
    ASSERT_EQ(Run(args).ExitCode, 0);
    ASSERT_EQ(Run(args).ExitCode, 0);
    const std::string stored = ReadFile(Dir / "settings" / "store.txt");
    // The line break in the searched text pins the whole number: without it a count of 20 would
    // match as well.
    EXPECT_NE(stored.find("int pp_launch_count 2\n"), std::string::npos) << stored;

    // A won level's awards are stored the moment the board is won; the
    // replay ends once its level-complete screen has shown them.
    const RunResult won = Run(
        {"replay", LevelPath("Level_0001.txt"), "--settings", "{dir}/settings/store.txt", "0,0:R"});
    ASSERT_EQ(won.ExitCode, 0) << won.Err;
    const std::string afterWin = ReadFile(Dir / "settings" / "store.txt");
    EXPECT_NE(afterWin.find("int pp_levels_cleared 1\n"), std::string::npos) << afterWin;
    // A plain if and not a preprocessor one, so the check is compiled in every build and merely
    // skipped where stars are switched off.
    if (TINTROVE_ENABLE_STARS_SYSTEM) {
        EXPECT_NE(afterWin.find("int pp_level_cat.Level_0001_stars 3\n"), std::string::npos)
            << afterWin;
    }

    // A settings file that cannot be understood must not stop the game: the run still exits 0, and
    // stderr names the file.
    WriteFile(Dir / "settings" / "store.txt", "garbage");
    const RunResult recovered = Run(args);
    EXPECT_EQ(recovered.ExitCode, 0);
    EXPECT_NE(recovered.Err.find("store.txt"), std::string::npos) << recovered.Err;
}

// Each launch reads the stored count, adds one and writes it back. If two replays read 3 at the
// same time, both would write 4 and a launch would be lost, so a final count of 8 needs the
// replays to take turns.
TEST_F(ReplayCommandTest, ReplaysSideBySideOnOneSettingsFileTakeTurnsAndEveryLaunchCounts) {
    constexpr int Replays = 8;
    const std::string file = (Dir / "shared.txt").string();
    std::string command;
    for (int i = 0; i < Replays; ++i) {
        // The trailing & starts each replay in the background so that they overlap. Stderr is
        // appended with >> because all of them share one file and a plain > would truncate what
        // another has written. The quotes keep paths with spaces in one piece.
        command += "\"" + std::string(TINTROVE_BINARY) + "\" replay \"" +
                   LevelPath("Level_0001.txt") + "\" --settings \"" + file +
                   "\" 0,0:R >/dev/null 2>>\"" + (Dir / "err.txt").string() + "\" & ";
    }
    command += "wait";
    // A shell's wait without operands returns 0 whatever its children returned, so this only
    // proves that the shell ran. A failed replay shows in the empty-stderr check and in the launch
    // count.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFile(Dir / "err.txt"), "");
    const std::string stored = ReadFile(file);
    EXPECT_NE(stored.find("int pp_launch_count " + std::to_string(Replays) + "\n"),
              std::string::npos)
        << stored;
}

} // namespace
} // namespace tintrove
