// Runs the built `tintrove` binary in a temporary folder and collects what it
// prints on stdout and stderr and the exit code it gives.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tintrove {

namespace fs = std::filesystem;

struct RunResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// Replaces every "{dir}" with the test's temporary folder.
inline std::string InDir(std::string text, const fs::path& dir) {
    const std::string mark = "{dir}";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.replace(at, mark.size(), dir.string());
        at += dir.string().size();
    }
    return text;
}

// Limits a run to this much address space (not under AddressSanitizer, which
// reserves far more than it uses) and CPU time: a tool that tried to take more
// would die instead of passing.
struct RunLimits {
    rlim_t MemoryBytes = 0;
    rlim_t CpuSeconds = 0;
};

// Runs the built binary with `args` ("{dir}" standing for a fresh temporary
// folder) and keeps what it printed and its exit code.
class CliTest : public testing::Test {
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

    RunResult Run(const std::vector<std::string>& args,
                  std::optional<RunLimits> limits = std::nullopt) const {
        const std::string outPath = (Dir / "stdout.txt").string();
        const std::string errPath = (Dir / "stderr.txt").string();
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
        const pid_t pid = fork();
        if (pid < 0) {
            ADD_FAILURE() << "cannot start " << TINTROVE_BINARY;
            return result;
        }
        if (pid == 0) {
            dup2(open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
            dup2(open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            if (limits) {
#if !defined(__SANITIZE_ADDRESS__)
                const rlimit memory{limits->MemoryBytes, limits->MemoryBytes};
                setrlimit(RLIMIT_AS, &memory);
#endif
                const rlimit cpu{limits->CpuSeconds, limits->CpuSeconds};
                setrlimit(RLIMIT_CPU, &cpu);
            }
            execve(TINTROVE_BINARY, argv.data(), environ);
            _exit(127);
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

} // namespace tintrove
