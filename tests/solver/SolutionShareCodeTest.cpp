// Every shipped level with its shortest win survives a share code: the code
// reads back the same level and the same moves, and the moves still win it.
#include "core/LevelShareCode.h"
#include "core/LevelText.h"
#include "solver/BoardModel.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tintrove {
namespace {

namespace fs = std::filesystem;

// Takes the level files in name order, parses each one and solves it on the rules model to get its
// moves. Level and moves are written to a code, read back and compared, and the moves from the
// code, not the solver's own, are replayed on a fresh board. A failed ASSERT ends the whole test
// at that file, while a failed EXPECT lets the next file run.
std::vector<fs::path> ShippedLevelFiles() {
    std::vector<fs::path> files;
    for (const auto& entry :
         fs::directory_iterator(fs::path(TINTROVE_SOURCE_DIR) / "data" / "Levels")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("Level_") && name.ends_with(".txt")) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SolutionShareCodeTest, EveryShippedLevelWithItsSolutionRoundTrips) {
    const std::vector<fs::path> files = ShippedLevelFiles();
    // Without this, an empty folder would pass, as the loop would check nothing.
    ASSERT_GE(files.size(), 77u);
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        const LevelParseResult parsed = ParseLevelText(ReadText(file));
        ASSERT_TRUE(parsed.IsOk()) << name;
        const LevelMetadata& level = parsed.GetMetadata();
        std::string error;
        const std::optional<SolverLevel> model = SolverLevel::FromMetadata(level, error);
        ASSERT_TRUE(model.has_value()) << name << ": " << error;
        const SolveResult solved = SolveLevel(*model);
        ASSERT_EQ(solved.Verdict, SolveVerdict::Solvable) << name;
        std::vector<SharedMove> moves;
        for (const ModelMove& move : solved.Solution) {
            // The cast keeps only the number, so both direction enums must number the directions
            // alike; the replay casts back the same way.
            moves.push_back(
                SharedMove::Swipe(move.X, move.Y, static_cast<FlipDirection>(move.Direction)));
        }

        const std::string code = LevelShareCode::Make(level, moves);
        const ShareCodeReading read = LevelShareCode::Read(code);
        // Checked first, because the lines below dereference the level.
        ASSERT_EQ(read.Error, "") << name;
        EXPECT_EQ(read.Level->Metadata, level) << name;
        ASSERT_EQ(read.Level->Moves, moves) << name;

        BoardModel board(*model);
        // Must come before the first move: stacks that already qualify leave at the start, and the
        // solution counts on it.
        board.CollectFinishedStacks();
        for (const SharedMove& move : read.Level->Moves) {
            ASSERT_EQ(board.Play({move.X, move.Y, static_cast<ModelDirection>(move.Direction)}),
                      MoveOutcome::Rested)
                << name << " " << LevelShareCode::MoveText(move);
        }
        EXPECT_TRUE(board.IsEmpty()) << name << " is not won by the moves its code holds";
    }
}

} // namespace
} // namespace tintrove
