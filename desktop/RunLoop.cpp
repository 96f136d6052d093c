#include "desktop/RunLoop.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/GameConfig.hpp"
#include "desktop/DesktopBridge.hpp"
#include "desktop/FirstStartCard.hpp"
#include "desktop/ScriptRunner.hpp"
#include "desktop/SessionRecorder.hpp"
#include "levels/framework/LevelControler.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/core/Log.hpp"
#include "stage/platform/SettingsStore.hpp"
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
        if (!app_.screenshot(path))
            stage::warn("script: the screenshot \"%s\" was not written", path.c_str());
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

// The options a replay of the recorded session needs: the same language, start,
// chances and window size.
std::vector<std::string> replayOptions(const DesktopOptions& o, const RunPlan& plan) {
    std::vector<std::string> options;
    options.push_back(std::string("--lang ") +
                      (GameConfig::shareConfig()->getIsLanguageChinese() ? "zh" : "en"));
    if (o.level) options.push_back("--level " + std::to_string(*o.level));
    if (plan.seed) options.push_back("--seed " + std::to_string(*plan.seed));
    options.push_back("--size " + std::to_string(o.width) + "x" + std::to_string(o.height));
    return options;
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
    // Only a player's window says where the keys are; scripted and headless runs
    // neither show the card nor use up its first time.
    if (!o.headless)
        showKeysCardOnFirstStart(host, stage::SettingsStore::shared(),
                                 GameConfig::shareConfig()->getIsLanguageChinese());
    std::optional<SessionRecorder> recorder;
    const DesktopBridge::NotificationHandler deliver = DesktopBridge::shared().notificationHandler();
    if (plan.recordFile) {
        recorder.emplace(plan.recordFile.get(), replayOptions(o, plan), [&host] { return host.clock(); });
        host.setInputObserver(&*recorder);
        DesktopBridge::shared().setNotificationHandler(
            [&recorder, deliver](const std::string& name, const std::string& argument) {
                recorder->notification(name, argument);
                if (deliver) deliver(name, argument);
            });
    }
    HostForScript scriptHost(host, plan.shots, watch);
    std::optional<ScriptRunner> runner;
    if (plan.script) runner.emplace(plan.script->commands, scriptHost);
    if (runner) host.setInputForecast([&] { return runner->secondsUntilInput(host.clock()); });
    // The first frame puts the first scene on the stage; the script starts after it.
    host.setBeforeFrame([&] {
        if (runner && host.frames() >= 1) runner->beforeFrame(host.clock());
    });
    while (host.runFrame()) {
        // A recording's time starts where a script's would: after the first frame.
        if (recorder && !recorder->started()) recorder->startAt(host.clock());
        if (timing.isOn()) reportFrame(timing, host);
    }
    timing.peakMemory();
    // Frames are wakes (a repeat of the shown frame costs a wake and no present); late
    // is more than one 60 Hz frame after the director said the change was due.
    if (timing.isOn())
        std::fprintf(stderr,
                     "timing: %llu frames in %.1f s, %d changes after a sleep, %d shown late (worst %.1f ms "
                     "after due)\n",
                     static_cast<unsigned long long>(host.frames()), host.clock(), host.lateness().changes,
                     host.lateness().lateFrames, host.lateness().worstSeconds * 1000);
    if (recorder) {
        recorder->finish();
        host.setInputObserver(nullptr);
        DesktopBridge::shared().setNotificationHandler(deliver);
    }
    return 0;
}

}  // namespace knotwork
