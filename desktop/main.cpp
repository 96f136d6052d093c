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
    // A sheet's pixels live from their decode to their upload (megabytes, several
    // sheets' at a time, and the decoder's half-megabyte bands); glibc would keep them
    // in the decoders' heaps, which never shrink, and would raise its threshold after
    // the first one is freed. Mapped, each goes back as soon as it is a texture's.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
    return knotwork::runDesktop(std::vector<std::string>(argv + 1, argv + argc));
}
