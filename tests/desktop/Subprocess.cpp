#include "Subprocess.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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

namespace {

// The sanitizer runtime this process runs with (the program under test has the same),
// from the process's own map; "" when it has none.
std::string sanitizerRuntime() {
    std::istringstream maps(readFile("/proc/self/maps"));
    for (std::string line; std::getline(maps, line);) {
        const std::size_t at = line.find('/');
        if (at != std::string::npos && line.find("/libasan.so", at) != std::string::npos)
            return line.substr(at);
    }
    return {};
}

}  // namespace

std::vector<std::string> leakCheckedGlEnvironment() {
    const std::string runtime = sanitizerRuntime();
    if (runtime.empty()) return {};
    // The sanitizer's runtime first, as it must be; then whichever of the GL libraries
    // this machine has.
    std::string preload = runtime;
    for (const char* library :
         {"dri/swrast_dri.so", "dri/kms_swrast_dri.so", "libGLX_mesa.so.0", "libGLX.so.0", "libGL.so.1",
          "libEGL_mesa.so.0", "libEGL.so.1", "libGLESv2.so.2", "libGLdispatch.so.0", "libglapi.so.0"}) {
        const std::string path = std::string("/usr/lib/x86_64-linux-gnu/") + library;
        if (::access(path.c_str(), R_OK) == 0) preload += " " + path;
    }
    return {"LD_PRELOAD=" + preload, "ASAN_OPTIONS=detect_leaks=1",
            std::string("LSAN_OPTIONS=suppressions=") + KNOTWORK_LSAN_SUPPRESSIONS + ":print_suppressions=0"};
}

std::string leakCheckedGlPrefix() {
    std::string prefix;
    for (const std::string& e : leakCheckedGlEnvironment()) prefix += "'" + e + "' ";
    return prefix.empty() ? "" : "env " + prefix;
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

std::string readAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
}

namespace {

// Whether an X server listens on display `number` (its local socket takes a connection).
bool listening(const std::string& number) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%s", number.c_str());
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

Xvfb::Xvfb(const std::string& screen) {
    if (::access("/usr/bin/Xvfb", X_OK) != 0) return;
    // On a loaded machine with many servers starting and stopping beside it, a server
    // can report a display that takes no client; such a one is stopped and another
    // started. Each server's own words go to a file of its own, for a failing test.
    for (int attempt = 0; attempt < 3 && display_.empty(); ++attempt) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string log = freshFolder("xvfb-" + std::to_string(::getpid())) + "/xvfb.log";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            const int words = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(null, 1);
            ::dup2(words >= 0 ? words : null, 2);
            const std::string fd = std::to_string(fds[1]);
            ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                    "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // Xvfb writes the display number once it accepts clients (a blocking read, no polling).
        char buf[32] = {};
        const ssize_t n = ::read(fds[0], buf, sizeof buf - 1);
        ::close(fds[0]);
        if (n <= 0) {
            stop();
            return;
        }
        const std::string number(buf, static_cast<std::size_t>(n - (buf[n - 1] == '\n' ? 1 : 0)));
        if (listening(number)) {
            display_ = ":" + number;
        } else {
            std::fprintf(stderr, "Xvfb on :%s takes no client (%s); starting another\n", number.c_str(),
                         readFile(log).c_str());
            stop();
        }
    }
}

void Xvfb::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

Xvfb::~Xvfb() {
    stop();
}

}  // namespace desktoptest
