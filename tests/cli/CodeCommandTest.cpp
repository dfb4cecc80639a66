// `tintrove code` and `tintrove replay --code`: a code made from a level and
// its moves plays them back through the game; bad words, files, moves and
// codes are refused in one line with exit 2.
#include "CliTest.h"

#include <string>
#include <vector>

namespace tintrove {
namespace {

using CodeCommandTest = CliTest;

std::string LevelPath(const char* name) {
    return std::string(TINTROVE_SOURCE_DIR) + "/data/Levels/" + name;
}

std::string Line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// The JSON without its "analytics" list and its "stats": a code's level is
// none of the catalogue's, so it is named and keyed otherwise than its file.
std::string WithoutAnalytics(std::string json) {
    if (const size_t at = json.find(",\"analytics\":["); at != std::string::npos) {
        json.erase(at, json.find(']', at) + 1 - at);
    }
    if (const size_t at = json.find(",\"stats\":{"); at != std::string::npos) {
        size_t end = json.find('{', at);
        for (int depth = 0; end < json.size(); ++end) {
            depth += json[end] == '{' ? 1 : json[end] == '}' ? -1 : 0;
            if (depth == 0) {
                break;
            }
        }
        json.erase(at, end + 1 - at);
    }
    return json;
}

TEST_F(CodeCommandTest, ACodeOfALevelAndItsWinPlaysTheWinBack) {
    // Level 6 opens its rules popup as it starts; the replay closes it as the
    // player who made the code did.
    const RunResult made = Run({"code", LevelPath("Level_0006.txt"), "1,1:L", "1,0:L", "0,0:D"});
    ASSERT_EQ(made.ExitCode, 0) << made.Err;
    const std::string code = Line(made.Out);
    EXPECT_EQ(made.Out, code + "\n");
    EXPECT_LT(code.size(), 60u);

    const RunResult fromCode = Run({"replay", "--code", code, "--seed", "2"});
    ASSERT_EQ(fromCode.ExitCode, 0) << fromCode.Err;
    const RunResult fromFile = Run({"replay", LevelPath("Level_0006.txt"), "--seed", "2",
                                    "close-rules", "1,1:L", "1,0:L", "0,0:D"});
    EXPECT_EQ(WithoutAnalytics(fromCode.Out), WithoutAnalytics(fromFile.Out));
    EXPECT_NE(fromCode.Out.find("\"won\":true"), std::string::npos) << fromCode.Out;
    EXPECT_NE(fromFile.Out.find("\"Start Level_0006\""), std::string::npos) << fromFile.Out;

    // Actions after the code's moves go on from where they leave the board.
    const RunResult start = Run({"code", LevelPath("Level_0006.txt"), "1,1:L"});
    const RunResult more =
        Run({"replay", "--code", Line(start.Out), "--seed", "2", "1,0:L", "0,0:D"});
    EXPECT_EQ(WithoutAnalytics(more.Out), WithoutAnalytics(fromFile.Out));
}

TEST_F(CodeCommandTest, BadArgumentsLevelsMovesAndCodesAreRefused) {
    WriteFile(Dir / "broken.txt", "2 x");
    const std::string good = Line(Run({"code", LevelPath("Level_0001.txt"), "0,0:R"}).Out);
    ASSERT_FALSE(good.empty());
    std::string changed = good;
    changed[10] = changed[10] == 'A' ? 'B' : 'A';
    struct Case {
        std::vector<std::string> Args;
        std::string FirstLine;
    };
    const Case cases[] = {
        {{"code"}, "tintrove: code: bad arguments: no level file"},
        {{"code", LevelPath("Level_0001.txt"), "wait:1"},
         "tintrove: code: bad arguments: wait:1 is not a move a code can hold"},
        {{"code", "{dir}/missing.txt"},
         "tintrove: code: {dir}/missing.txt: cannot read: No such file or directory"},
        {{"code", "{dir}/broken.txt"},
         "tintrove: code: {dir}/broken.txt: malformed level text: GridYSize is not an integer "
         "(token 1)"},
        {{"code", LevelPath("Level_0001.txt"), "0,0:L"},
         "tintrove: code: " + LevelPath("Level_0001.txt") +
             ": cannot make a code: move 1 (0,0:L) leads off the 2 x 1 board"},
        {{"replay", "--code", changed},
         "tintrove: replay: code " + changed.substr(0, 16) +
             "...: share code refused: its check does not match: a character was mistyped or "
             "changed"},
        {{"replay", "--code", good.substr(0, 6)},
         "tintrove: replay: code " + good.substr(0, 6) +
             ": share code refused: it is too short to be a share code"},
        {{"replay", "--code"}, "tintrove: replay: bad arguments: --code needs one share code"},
        // The game refuses it before it opens a window.
        {{"--code", changed},
         "tintrove: --code: code " + changed.substr(0, 16) +
             "...: share code refused: its check does not match: a character was mistyped or "
             "changed"},
        {{"replay", LevelPath("Level_0001.txt"), "--code", good},
         "tintrove: replay: bad arguments: a level file and a share code: give one"},
    };
    for (const Case& c : cases) {
        const RunResult result = Run(c.Args);
        EXPECT_EQ(result.ExitCode, 2) << c.FirstLine;
        EXPECT_EQ(Line(result.Err), InDir(c.FirstLine, Dir));
        EXPECT_EQ(result.Out, "") << c.FirstLine;
    }
}

} // namespace
} // namespace tintrove
