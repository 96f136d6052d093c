// HeadlessDrivers: the test programs, and the programs they start, need no window
// system and no sound card: SDL's video and audio drivers default to "dummy" unless
// the environment (or a test, such as the GL suite's) names others.
//
//     namespace {
//     const bool g_drivers = (testsupport::defaultToHeadlessDrivers(), true);
//     }
#pragma once

#include <cstdlib>

namespace testsupport {

inline void defaultToHeadlessDrivers() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

}  // namespace testsupport
