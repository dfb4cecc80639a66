// Runs the built `tintrove` binary on small level files and checks what it
// prints on stdout and stderr and the exit code it gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace tintrove {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// Replaces every "{dir}" with the test's temporary folder.
std::string InDir(std::string text, const fs::path& dir) {
    const std::string mark = "{dir}";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.replace(at, mark.size(), dir.string());
        at += dir.string().size();
    }
    return text;
}

class LevelCommandTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tintrove-level-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(Dir, ignored);
    }

    RunResult Run(const std::vector<std::string>& args) const {
        const std::string outPath = (Dir / "stdout.txt").string();
        const std::string errPath = (Dir / "stderr.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::vector<std::string> words = {TINTROVE_BINARY};
        for (const std::string& arg : args) {
            words.push_back(InDir(arg, Dir));
        }
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);

        RunResult result;
        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, TINTROVE_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << TINTROVE_BINARY;
            return result;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.Out = ReadFile(outPath);
        result.Err = ReadFile(errPath);
        return result;
    }

    fs::path Dir;
};

const std::string ExampleText =
    "2 2 4278190335 65535 0 0 4278255615 4278255615 0 0 1 1 4278190335 65535 4278255615";
const std::string ExampleJson =
    "{\"GridXSize\":2,\"GridYSize\":2,\"StartGridData\":[[4278190335,0],[65535,0]],"
    "\"EndGridData\":[[4278255615,0],[4278255615,0]],\"BestMovesCount\":1,"
    "\"MixingRules\":[[4278190335,65535,4278255615]]}\n";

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
         "{dir}/level.txt: malformed level text: negative rule count (token 5)\n"},
        {"malformed: sizes far beyond the text",
         "65536 65536 1 2 3",
         {"level", "{dir}/level.txt", "--write"},
         2,
         "",
         "{dir}/level.txt: malformed level text: text ends inside the start grid (token 5)\n"},
        {"malformed: empty file",
         "",
         {"level", "{dir}/level.txt"},
         2,
         "",
         "{dir}/level.txt: malformed level text: text ends before GridXSize (token 0)\n"},
        {"missing file",
         ExampleText,
         {"level", "{dir}/absent.txt"},
         2,
         "",
         "{dir}/absent.txt: cannot read: No such file or directory\n"},
        {"a folder",
         ExampleText,
         {"level", "{dir}"},
         2,
         "",
         "{dir}: cannot read: Is a directory\n"},
        {"level without FILE", ExampleText, {"level"}, 2, "", usage},
        {"unknown flag", ExampleText, {"level", "{dir}/level.txt", "--json"}, 2, "", usage},
        {"two files", ExampleText, {"level", "{dir}/level.txt", "{dir}/level.txt"}, 2, "", usage},
        {"no command", ExampleText, {}, 2, "", usage},
        {"unknown command", ExampleText, {"levels", "{dir}/level.txt"}, 2, "", usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(Dir / "level.txt", c.FileText);
        const RunResult result = Run(c.Args);
        EXPECT_EQ(result.ExitCode, c.ExitCode);
        EXPECT_EQ(result.Out, c.Out);
        if (c.Err == usage) {
            EXPECT_NE(result.Err.find("usage: tintrove"), std::string::npos) << result.Err;
        } else {
            EXPECT_EQ(result.Err, InDir(c.Err, Dir));
        }
    }
}

TEST_F(LevelCommandTest, WrittenTextReadsBackToTheSameRecord) {
    const std::string messy = " 3 2\t 1 +2 red 4 5 6 0 0 0 0 0 4294967295 12 2 1 2 3 4 5 6 extra\n";
    WriteFile(Dir / "messy.txt", messy);
    const RunResult original = Run({"level", "{dir}/messy.txt"});
    const RunResult written = Run({"level", "{dir}/messy.txt", "--write"});
    ASSERT_EQ(original.ExitCode, 0) << original.Err;
    ASSERT_EQ(written.ExitCode, 0) << written.Err;

    WriteFile(Dir / "written.txt", written.Out);
    const RunResult reread = Run({"level", "{dir}/written.txt"});
    EXPECT_EQ(reread.ExitCode, 0) << reread.Err;
    EXPECT_EQ(reread.Out, original.Out);
    EXPECT_EQ(Run({"level", "{dir}/written.txt", "--write"}).Out, written.Out);
}

} // namespace
} // namespace tintrove
