/*
 * Starts a program with fork and execv, waits for it to end and returns its exit code with
 * everything it printed. The child's output goes to two files in a folder of its own, which are
 * read only after the wait, so a long output cannot block on a full pipe. The headless driver
 * defaults are set while this file's globals are initialised, and started programs inherit them
 * through the environment.
 */
#include "Subprocess.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HeadlessDrivers.hpp"

namespace desktoptest {

namespace {
// Also for the programs the tests start, unless a test gives them a window.
const bool g_drivers = (testsupport::defaultToHeadlessDrivers(), true);
}  // namespace

// The first element of `argv` must be the program's path, since execv does not search PATH. A
// child that cannot be started gives 127.
Result run(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    // The process ID keeps test processes running side by side out of each other's folder. Each
    // call within one process empties and reuses it.
    const std::string dir = freshFolder("run-" + std::to_string(::getpid()));
    const std::string outPath = dir + "/out", errPath = dir + "/err";
    Result result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // putenv keeps the pointer instead of copying, so the strings must stay alive until execv.
        for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by signal 6 gives 134.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A newline at the end adds no empty last line.
std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Whatever already stands under this name is deleted, so callers must not share names.
std::string freshFolder(const std::string& name) {
    const std::filesystem::path p = std::filesystem::path(DESKTOP_TEST_OUTPUT) / name;
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
}

}  // namespace desktoptest
