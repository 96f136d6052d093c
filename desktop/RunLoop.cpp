#include "desktop/RunLoop.hpp"

#include <filesystem>
#include <optional>

#include "desktop/DesktopBridge.hpp"
#include "desktop/ScriptRunner.hpp"
#include "levels/framework/LevelControler.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/core/Log.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"

namespace knotwork {

namespace {

namespace fs = std::filesystem;

// What a script's commands do to the running program.
class HostForScript : public ScriptHost {
  public:
    HostForScript(stage::SdlApp& app, std::string shots, const DesktopRunWatch& watch)
        : app_(app), shots_(std::move(shots)), watch_(watch) {}

    void touches(stage::TouchPhase phase, const std::vector<stage::TouchDispatcher::Point>& points) override {
        app_.touches(phase, points);
    }
    void key(stage::KeyAction action) override { app_.keyAction(action); }
    void accel(double x, double y, double z) override { app_.motion().setReading(x, y, z); }
    void shake(double seconds) override { app_.motion().shake(seconds); }
    void background() override { app_.enterBackground(); }
    void foreground() override { app_.enterForeground(); }
    void notify(const std::string& name, const std::string& argument) override {
        DesktopBridge::shared().notify(name, argument);
    }
    void shot(const std::string& name) override {
        const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
        const std::string path = (fs::path(shots_) / (png ? name : name + ".png")).string();
        if (!app_.screenshot(path)) stage::log("script: the screenshot \"%s\" was not written", path.c_str());
        if (watch_.shot) watch_.shot(name);
    }
    void quit() override { app_.requestQuit(); }

  private:
    stage::SdlApp& app_;
    std::string shots_;
    const DesktopRunWatch& watch_;
};

// The running screen by its first layer's class, as the trace names it.
void reportFrame(StartupTiming& timing, const stage::SdlApp& host) {
    const stage::Scene* scene = stage::Director::shared().getRunningScene();
    if (!scene) return;
    const auto& children = scene->getChildren();
    const std::string name =
        children.empty() ? stage::className(*scene) : stage::className(*children.front());
    timing.framePresented(scene, name, host.frameEndedAt(), host.lastInputAt());
}

}  // namespace

int runLoop(stage::SdlApp& host, GameApp& app, const DesktopOptions& o, const RunPlan& plan,
            const DesktopRunWatch& watch, StartupTiming& timing) {
    timing.mark("opened");
    const bool launched = host.launch(app);
    timing.mark("launched");
    if (!launched) return 1;
    if (o.level) {
        // Straight into a level, through the registry like every other way in.
        stage::Director::shared().replaceScene(LevelControler::shareControler()->getSceneByTag(*o.level));
    }
    HostForScript scriptHost(host, plan.shots, watch);
    std::optional<ScriptRunner> runner;
    if (plan.script) runner.emplace(plan.script->commands, scriptHost);
    // The first frame puts the first scene on the stage; the script starts after it.
    host.setBeforeFrame([&] {
        if (runner && host.frames() >= 1) runner->beforeFrame(host.clock());
    });
    while (host.runFrame()) {
        if (timing.isOn()) reportFrame(timing, host);
    }
    timing.peakMemory();
    return 0;
}

}  // namespace knotwork
