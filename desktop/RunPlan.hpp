// RunPlan: what a run reads and checks before anything starts: the resources, the
// script, the data and screenshot folders and the trace file. A run that cannot have them stops here,
// with a message, before a window opens or a file of the player's is touched.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "desktop/CommandLine.hpp"
#include "desktop/Script.hpp"

namespace knotwork {

struct RunPlan {
    // The game's resources, found from where the program is (ResourceSearch).
    std::string resources;
    std::optional<Script> script;
    std::string dataDir;
    // Where the script's screenshots go: the folder the options name, else
    // "screenshots" beside a program in its build tree, else ".".
    std::string shots;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> traceFile{nullptr, std::fclose};
    // Where the session is recorded (--record).
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> recordFile{nullptr, std::fclose};
    // The random numbers' seed: the options', or for a recorded session one of its
    // own (so that its replay meets the same chances); none otherwise.
    std::optional<unsigned> seed;
};

// Why a run cannot start: the message for the user and the program's exit code.
struct RunRefusal {
    std::string message;
    int code = 2;
};

// Fills `plan` from the options; empty when the run can go on.
[[nodiscard]] std::optional<RunRefusal> readRunPlan(const DesktopOptions& options, RunPlan* plan);

}  // namespace knotwork
