// knotwork: the desktop game. See `knotwork --help`.
#if defined(__GLIBC__) || defined(__linux__)
#include <malloc.h>
#endif

#include <string>
#include <vector>

#include "desktop/DesktopRun.hpp"
#include "desktop/StartupTiming.hpp"

int main(int argc, char** argv) {
    knotwork::StartupTiming::markMainStarted();
#ifdef M_MMAP_THRESHOLD
    // A sheet's pixels live from its decode to its upload (megabytes, and several at a
    // time); glibc would otherwise raise its threshold after the first one is freed and
    // keep the later ones in heaps that never shrink. Mapped, each goes back when freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    return knotwork::runDesktop(std::vector<std::string>(argv + 1, argv + argc));
}
