// DesktopRun: one run of the `knotwork` program, from its command line to its exit
// code: 0 when the run ends normally, 1 when SDL cannot start, 2 for bad options,
// an unreadable or bad script, or files that cannot be written.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace knotwork {

// What a caller in the same process may look at during a run (the walkthrough tests
// look at the running scene at every screenshot). Empty members are not called.
struct DesktopRunWatch {
    // At every `shot NAME` of the script, after the screenshot is taken.
    std::function<void(const std::string& name)> shot;
};

// `args` without the program name. Messages for the user go to stdout (help,
// version) and stderr (errors). The game's shared state lives for one run: a second
// run in the same process starts as fresh as a new program.
int runDesktop(const std::vector<std::string>& args, const DesktopRunWatch& watch = {});

}  // namespace knotwork
