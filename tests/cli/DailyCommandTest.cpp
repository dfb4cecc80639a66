// `tintrove daily`: a day's level text on stdout that `check --level` proves,
// the level made ahead for a day without a proof, and bad dates and files
// refused in one line with exit 2.
#include "CliTest.h"

#include <string>
#include <vector>

namespace tintrove {
namespace {

using DailyCommandTest = CliTest;

TEST_F(DailyCommandTest, PrintsTheDaysLevelThatCheckProves) {
    const RunResult daily = Run({"daily", "2027-01-03"});
    ASSERT_EQ(daily.ExitCode, 0) << daily.Err;
    EXPECT_EQ(daily.Err, "");
    ASSERT_FALSE(daily.Out.empty());
    EXPECT_EQ(daily.Out.find('\n'), daily.Out.size() - 1) << "one line";
    EXPECT_EQ(Run({"daily", "2027-01-03"}).Out, daily.Out);

    WriteFile(Dir / "day.txt", daily.Out);
    const RunResult check = Run({"check", "--level", "{dir}/day.txt"});
    EXPECT_EQ(check.ExitCode, 0) << check.Out << check.Err;
    EXPECT_NE(check.Out.find("ok   "), std::string::npos) << check.Out;

    // A wrong best count is caught.
    std::string wrong = daily.Out;
    const size_t count = wrong.rfind(" 10 0");
    ASSERT_NE(count, std::string::npos) << wrong;
    wrong.replace(count, 5, " 11 0");
    WriteFile(Dir / "wrong.txt", wrong);
    const RunResult refused = Run({"check", "--level", "{dir}/wrong.txt"});
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_NE(refused.Out.find("BestMovesCount is 11 but the optimum is 10"), std::string::npos)
        << refused.Out;
}

TEST_F(DailyCommandTest, RefusesBadDatesAndArguments) {
    const std::vector<std::vector<std::string>> bad = {
        {"daily"},
        {"daily", "2027-02-29"},
        {"daily", "2027-13-01"},
        {"daily", "2027-1-3"},
        {"daily", "tomorrow"},
        {"daily", ""},
        {"daily", "2027-01-03", "2027-01-04"},
        {"daily", "2027-01-03", "--fast"},
        {"daily", "2027-01-03", "--made-ahead"},
        {"check", "--level", "{dir}/missing.txt"},
        {"check", "--level", "{dir}/x.txt", "data/Levels/Catalogue.txt"},
    };
    for (const std::vector<std::string>& args : bad) {
        const RunResult result = Run(args);
        EXPECT_EQ(result.ExitCode, 2) << args.back();
        EXPECT_EQ(result.Out, "") << args.back();
        EXPECT_TRUE(result.Err.starts_with("tintrove: " + args.front() + ": ")) << result.Err;
    }
}

} // namespace
} // namespace tintrove
