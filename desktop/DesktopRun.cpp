#include "desktop/DesktopRun.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/GameApp.hpp"
#include "desktop/CommandLine.hpp"
#include "desktop/RunLoop.hpp"
#include "desktop/RunPlan.hpp"
#include "desktop/RunServices.hpp"
#include "desktop/StartupTiming.hpp"
#include "levels/framework/GameRandom.hpp"

#ifndef KNOTWORK_VERSION
#define KNOTWORK_VERSION "0.0.0"
#endif

namespace knotwork {

namespace {

int fail(const std::string& message, int code = 2) {
    std::fprintf(stderr, "knotwork: %s\n", message.c_str());
    return code;
}

}  // namespace

int runDesktop(const std::vector<std::string>& args, const DesktopRunWatch& watch) {
    const CommandLine cl = parseCommandLine(args);
    if (!cl.ok()) return fail(cl.error + "\nTry 'knotwork --help'.");
    const DesktopOptions& o = cl.options;
    if (o.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("knotwork %s\n", KNOTWORK_VERSION);
        return 0;
    }

    RunPlan plan;
    if (const auto refusal = readRunPlan(o, &plan)) return fail(refusal->message, refusal->code);
    if (plan.seed) std::srand(*plan.seed);
    // A seeded run must not reseed from the clock when a level starts.
    GameRandom::fixSeed(plan.seed ? std::optional<std::uint32_t>(*plan.seed) : std::nullopt);
    // A language asked for on the command line wins over the one chosen in the game.
    GameApp::setPlatformLanguageFirst(!o.language.empty());

    RunServices services(o, plan);
    StartupTiming timing(StartupTiming::requested());
    // A run that goes straight into a level never draws the title's sheets.
    if (!services.open(!o.level)) return 1;
    // Made once the services are up; it goes after the host closes, before the services.
    GameApp app;
    const int code = runLoop(services.host(), app, o, plan, watch, timing);
    services.close();
    GameApp::setPlatformLanguageFirst(false);
    return code;
}

}  // namespace knotwork
