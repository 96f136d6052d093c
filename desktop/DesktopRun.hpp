// DesktopRun: one run of the `knotwork` program, from its command line to its exit
// code: 0 when the run ends normally, 1 when SDL cannot start, 2 for bad options,
// an unreadable or bad script, or files that cannot be written.
#pragma once

#include <string>
#include <vector>

namespace knotwork {

// `args` without the program name. Messages for the user go to stdout (help,
// version) and stderr (errors).
int runDesktop(const std::vector<std::string>& args);

}  // namespace knotwork
