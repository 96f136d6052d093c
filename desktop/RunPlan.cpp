#include "desktop/RunPlan.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "desktop/ResourceSearch.hpp"

namespace knotwork {

namespace {

// What a folder must hold to be the game's resources: the sheets and texts every start
// reads. A single missing picture is the renderer's placeholder, not a stop.
const std::vector<std::string> kRequiredResources = {"game_resoure.plist", "level_select.plist",
                                                     "zh_Language.plist", "english_Language.plist"};

namespace fs = std::filesystem;

// A script is a few hundred lines; a larger file is not one.
constexpr long long kMaxScriptBytes = 4 << 20;

bool makeFolder(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path)) {
        *error = "cannot create the folder '" + path + "': " + (ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

// Whether a file can be made in the folder (a read-only or full one cannot take
// screenshots, and a run must say so before it starts, not after).
bool canWriteIn(const std::string& folder, std::string* error) {
    std::string probe = folder + "/.knotwork-write-test-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    const bool wrote = ::write(fd, "x", 1) == 1;
    if (!wrote) *error = std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return wrote;
}

// A program run from its build tree keeps a script's screenshots in that tree (a
// run from the sources' root must not scatter pictures there); an installed one
// writes them where it is run, as it always did.
std::string defaultShotsFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && fs::is_regular_file(self.parent_path() / "CMakeCache.txt"))
        return (self.parent_path() / "screenshots").string();
    return ".";
}

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

std::optional<RunRefusal> readScript(const std::string& path, std::optional<Script>* script) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return RunRefusal{"the script '" + path + "' is not a file"};
    if (::stat(path.c_str(), &st) == 0 && st.st_size > kMaxScriptBytes)
        return RunRefusal{"the script '" + path + "' is larger than " + std::to_string(kMaxScriptBytes) +
                          " bytes"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return RunRefusal{"cannot read the script '" + path + "': " + std::strerror(errno)};
    std::ostringstream text;
    text << in.rdbuf();
    *script = parseScript(text.str());
    if ((*script)->errorLine)
        return RunRefusal{path + ":" + std::to_string((*script)->errorLine) + ": " + (*script)->error};
    return std::nullopt;
}

}  // namespace

std::optional<RunRefusal> readRunPlan(const DesktopOptions& o, RunPlan* plan) {
    if (!o.headless && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("SDL_VIDEODRIVER"))
        return RunRefusal{
            "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); to play without a "
            "window, run with --headless and a --script",
            1};
    const ResourceSearch::Found resources =
        ResourceSearch::find(ResourceSearch::fromEnvironment(o.resourceDir), kRequiredResources);
    if (!resources.ok()) return RunRefusal{resources.message(), 1};
    plan->resources = resources.root;
    if (!o.scriptPath.empty())
        if (auto refusal = readScript(o.scriptPath, &plan->script)) return refusal;
    std::string error;
    plan->dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
    if (!makeFolder(plan->dataDir, &error)) return RunRefusal{error};
    plan->shots = o.screenshotDir.empty() ? defaultShotsFolder() : o.screenshotDir;
    const bool named = !o.screenshotDir.empty();
    if ((named || (plan->script && plan->shots != ".")) && !makeFolder(plan->shots, &error))
        return RunRefusal{error};
    if (plan->script && !canWriteIn(plan->shots, &error))
        return RunRefusal{"cannot write screenshots in '" + plan->shots + "': " + error};
    if (!o.tracePath.empty()) {
        plan->traceFile.reset(std::fopen(o.tracePath.c_str(), "w"));
        if (!plan->traceFile)
            return RunRefusal{"cannot write the trace '" + o.tracePath + "': " + std::strerror(errno)};
    }
    if (!o.recordPath.empty()) {
        plan->recordFile.reset(std::fopen(o.recordPath.c_str(), "w"));
        if (!plan->recordFile)
            return RunRefusal{"cannot write the recording '" + o.recordPath + "': " + std::strerror(errno)};
    }
    plan->seed = o.seed;
    if (!plan->seed && plan->recordFile) plan->seed = static_cast<unsigned>(std::time(nullptr));
    return std::nullopt;
}

}  // namespace knotwork
