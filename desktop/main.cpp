// knotwork: the desktop game. See `knotwork --help`.
#include <string>
#include <vector>

#include "desktop/DesktopRun.hpp"

int main(int argc, char** argv) {
    return knotwork::runDesktop(std::vector<std::string>(argv + 1, argv + argc));
}
