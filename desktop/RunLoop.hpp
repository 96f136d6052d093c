// RunLoop: the running part of a run: the game launched on an open host, straight
// into a level when asked, the script fed before each frame, frames until quit.
#pragma once

#include "app/GameApp.hpp"
#include "desktop/CommandLine.hpp"
#include "desktop/DesktopRun.hpp"
#include "desktop/RunPlan.hpp"
#include "desktop/StartupTiming.hpp"
#include "stage/sdl/SdlApp.hpp"

namespace knotwork {

// 0 when the run ends normally, 1 when the game cannot launch.
[[nodiscard]] int runLoop(stage::SdlApp& host, GameApp& app, const DesktopOptions& options,
                          const RunPlan& plan, const DesktopRunWatch& watch, StartupTiming& timing);

}  // namespace knotwork
