// startup_bench: how fast the desktop game shows its first picture, how fast it
// switches into level 1 and how much memory the tour takes, measured on the real
// program in a window (run it through bench/startup.sh, which gives it an Xvfb
// display). Every run starts the program as a new player would (a fresh data folder)
// with KNOTWORK_TIMING=1, so that the program reports its moments on stderr.
//
// For each renderer (gl, then sdl) and each of --runs runs of bench/switch_to_level1.txt:
//   - first frame, from spawn: CLOCK_MONOTONIC read here just before posix_spawn, to
//     the monotonic instant the program gives for its first presented frame of the
//     title screen (so exec, the loader and static set-up are counted);
//   - first frame, from main: the same frame from a clock read as main's first statement;
//   - opened / launched: from main to SDL, the window and the services being up, and to
//     the end of the game's launch handler (what lies before the first frame's drawing);
//   - switch into level 1: from the tap on level 1's tile to the level's first
//     presented frame.
// For each of --tour-runs runs of assets/walkthrough/tour.txt: the peak resident memory
// (VmHWM, as the program reads it from /proc/self/status at its end).
// It prints the median of each with the lowest and highest run.
//
//     bench/startup.sh                       # 5 runs and 3 tours on each renderer
//     bench/startup.sh --runs 9 --tour-runs 0 --renderers gl
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Options {
    std::string program = "build/release/knotwork";
    std::string switchScript = "bench/switch_to_level1.txt";
    std::string tourScript = "assets/walkthrough/tour.txt";
    std::vector<std::string> renderers{"gl", "sdl"};
    int runs = 5;
    int tourRuns = 3;
};

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Run {
    double spawnedAt = 0;
    std::string output;  // the program's stderr
    int status = 0;
};

// Runs the program with these arguments, KNOTWORK_TIMING=1 and the rest of this
// environment; gathers its stderr until it ends.
std::optional<Run> runProgram(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> env{"KNOTWORK_TIMING=1"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "KNOTWORK_TIMING=", 16) != 0) env.emplace_back(*e);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    Run run;
    pid_t pid = 0;
    run.spawnedAt = monotonicSeconds();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        std::fprintf(stderr, "startup_bench: cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return std::nullopt;
    }
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    waitpid(pid, &run.status, 0);
    return run;
}

// The number after `prefix` on the first line that starts with it and holds `marker`.
std::optional<double> numberAfter(const std::string& output, const std::string& prefix,
                                  const std::string& marker = "") {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(prefix, 0) != 0 || line.find(marker) == std::string::npos) continue;
        return std::strtod(line.c_str() + prefix.size(), nullptr);
    }
    return std::nullopt;
}

// The first level's switch: the first "GameScene..." line measured from an input.
std::optional<double> levelSwitchMs(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    const std::string tail = " ms after the last input";
    while (std::getline(lines, line)) {
        if (line.rfind("timing: GameScene", 0) != 0 || line.find(tail) == std::string::npos) continue;
        const std::size_t at = line.find(" presented ");
        if (at != std::string::npos) return std::strtod(line.c_str() + at + 11, nullptr);
    }
    return std::nullopt;
}

std::string freshFolder() {
    std::string pattern = (fs::temp_directory_path() / "knotwork-startup-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

struct Series {
    std::vector<double> values;
    void add(std::optional<double> v) {
        if (v) values.push_back(*v);
    }
    [[nodiscard]] std::string text(const char* unit) const {
        if (values.empty()) return "-";
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
        char text[96];
        std::snprintf(text, sizeof text, "%.1f %s [%.1f..%.1f]", median, unit, v.front(), v.back());
        return text;
    }
};

bool parse(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--program" && hasValue) {
            o->program = argv[++i];
        } else if (a == "--switch-script" && hasValue) {
            o->switchScript = argv[++i];
        } else if (a == "--tour-script" && hasValue) {
            o->tourScript = argv[++i];
        } else if (a == "--runs" && hasValue) {
            o->runs = std::atoi(argv[++i]);
        } else if (a == "--tour-runs" && hasValue) {
            o->tourRuns = std::atoi(argv[++i]);
        } else if (a == "--renderers" && hasValue) {
            o->renderers.clear();
            std::istringstream list(argv[++i]);
            std::string r;
            while (std::getline(list, r, ',')) o->renderers.push_back(r);
        } else {
            std::fprintf(stderr,
                         "usage: startup_bench [--program PATH] [--switch-script FILE] [--tour-script FILE]\n"
                         "                     [--runs N] [--tour-runs N] [--renderers gl,sdl]\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, &o)) return 2;
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "startup_bench: no DISPLAY; run it through bench/startup.sh (Xvfb)\n");
        return 2;
    }
    std::printf("knotwork windowed on %s: median [lowest..highest] of %d runs (%d tours)\n",
                std::getenv("DISPLAY"), o.runs, o.tourRuns);
    bool complete = true;
    for (const std::string& renderer : o.renderers) {
        std::map<std::string, Series> s;
        for (int i = 0; i < o.runs; ++i) {
            const std::string data = freshFolder();
            const auto run =
                runProgram(o.program, {"--data-dir", data, "--lang", "en", "--renderer", renderer, "--script",
                                       o.switchScript, "--screenshots", data});
            fs::remove_all(data);
            if (!run) return 1;
            const auto firstAt = numberAfter(run->output, "timing: first frame presented ", "at monotonic");
            const std::size_t at = run->output.find("at monotonic ");
            if (at != std::string::npos)
                s["from spawn"].add((std::strtod(run->output.c_str() + at + 13, nullptr) - run->spawnedAt) *
                                    1000);
            s["from main"].add(firstAt);
            s["opened"].add(numberAfter(run->output, "timing: opened "));
            s["launched"].add(numberAfter(run->output, "timing: launched "));
            s["switch"].add(levelSwitchMs(run->output));
            if (!firstAt || !levelSwitchMs(run->output)) {
                complete = false;
                std::fprintf(stderr, "startup_bench: a %s run reported no timing; its output:\n%s\n",
                             renderer.c_str(), run->output.c_str());
            }
        }
        for (int i = 0; i < o.tourRuns; ++i) {
            const std::string data = freshFolder();
            const auto run =
                runProgram(o.program, {"--data-dir", data, "--lang", "en", "--renderer", renderer, "--script",
                                       o.tourScript, "--screenshots", data});
            fs::remove_all(data);
            if (!run) return 1;
            s["peak"].add(numberAfter(run->output, "timing: peak memory "));
        }
        std::printf("%-4s first title frame from spawn  %s\n", renderer.c_str(),
                    s["from spawn"].text("ms").c_str());
        std::printf("     first title frame from main   %s\n", s["from main"].text("ms").c_str());
        std::printf("       (opened at %s, launched at %s)\n", s["opened"].text("ms").c_str(),
                    s["launched"].text("ms").c_str());
        std::printf("     switch into level 1           %s\n", s["switch"].text("ms").c_str());
        std::printf("     tour peak memory (VmHWM)      %s\n", s["peak"].text("MB").c_str());
        std::fflush(stdout);
    }
    return complete ? 0 : 1;
}
