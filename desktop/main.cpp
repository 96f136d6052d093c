// knotwork: the desktop game. See `knotwork --help`.
#include <string>
#include <vector>

#include "desktop/DesktopRun.hpp"
#include "desktop/StartupTiming.hpp"

int main(int argc, char** argv) {
    knotwork::StartupTiming::markMainStarted();
    return knotwork::runDesktop(std::vector<std::string>(argv + 1, argv + argc));
}
