#include "desktop/DesktopRun.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/GameApp.hpp"
#include "app/GameConfig.hpp"
#include "app/GameEvents.hpp"
#include "app/SaveWarning.hpp"
#include "app/ShellNotifications.hpp"
#include "desktop/BridgeAnswer.hpp"
#include "desktop/CommandLine.hpp"
#include "desktop/DesktopBridge.hpp"
#include "desktop/DesktopKeys.hpp"
#include "desktop/Numbers.hpp"
#include "desktop/ObservedAudioPlayer.hpp"
#include "desktop/Script.hpp"
#include "desktop/ScriptRunner.hpp"
#include "desktop/StartupTiming.hpp"
#include "desktop/Trace.hpp"
#include "levels/framework/GameRandom.hpp"
#include "levels/framework/LevelControler.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/core/Log.hpp"
#include "stage/platform/FileSettingsStore.hpp"
#include "stage/platform/SettingsStore.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/FontLibrary.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/sdl/SdlApp.hpp"
#include "stage/sdl/SdlImageDecoder.hpp"

#ifndef KNOTWORK_VERSION
#define KNOTWORK_VERSION "0.0.0"
#endif
#ifndef KNOTWORK_RESOURCES
#define KNOTWORK_RESOURCES "resources"
#endif

namespace knotwork {

namespace {

namespace fs = std::filesystem;

class StderrSink : public stage::LogSink {
  public:
    void write(const std::string& line) override { std::fprintf(stderr, "%s\n", line.c_str()); }
};

// A script is a few hundred lines; a larger file is not one.
constexpr long long kMaxScriptBytes = 4 << 20;

int fail(const std::string& message, int code = 2) {
    std::fprintf(stderr, "knotwork: %s\n", message.c_str());
    return code;
}

// Resources beside the program (an installed or built tree), else where the build put them.
std::string resourceRoot() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && fs::is_directory(self.parent_path() / "resources"))
        return (self.parent_path() / "resources").string();
    if (!ec && fs::is_directory(self.parent_path().parent_path() / "resources"))
        return (self.parent_path().parent_path() / "resources").string();
    return KNOTWORK_RESOURCES;
}

bool makeFolder(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path)) {
        *error = "cannot create the folder '" + path + "': " + (ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

// Whether a file can be made in the folder (a read-only or full one cannot take
// screenshots, and a run must say so before it starts, not after).
bool canWriteIn(const std::string& folder, std::string* error) {
    std::string probe = folder + "/.knotwork-write-test-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    const bool wrote = ::write(fd, "x", 1) == 1;
    if (!wrote) *error = std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return wrote;
}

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
        if (!app_.screenshot(path)) stage::warn("script: the screenshot \"%s\" was not written", path.c_str());
        if (watch_.shot) watch_.shot(name);
    }
    void quit() override { app_.requestQuit(); }

  private:
    stage::SdlApp& app_;
    std::string shots_;
    const DesktopRunWatch& watch_;
};

// The shell's notifications, as a script sends them (`notify addScore 30`).
void deliverNotification(const std::string& name, const std::string& argument) {
    // Every notification is in the log (and so in the trace), as every command is.
    stage::log("bridge: notification %s(%s)", name.c_str(), argument.c_str());
    if (name == "addMoreVersion") {
        ShellNotifications::addMoreVersion(argument.c_str());
        return;
    }
    // Scripts are checked before they run; this guards any other caller.
    const auto parsed = parseInteger(argument);
    if (!parsed || *parsed < INT_MIN || *parsed > INT_MAX) {
        stage::log("bridge: %s wants a whole number in the int range, not '%s'; ignored", name.c_str(),
                   argument.c_str());
        return;
    }
    const int number = static_cast<int>(*parsed);
    if (name == "domoUpdateScore") {
        ShellNotifications::domoUpdateScore(number);
    } else if (name == "addScore") {
        ShellNotifications::addScore(number);
    } else if (name == "removeAd") {
        ShellNotifications::removeAd(number);
    } else if (name == "shareSuccess") {
        ShellNotifications::shareSuccess(number);
    } else if (name == "setIsHidden") {
        ShellNotifications::setIsHidden(number);
    } else if (name == "setIsShowGameKey") {
        ShellNotifications::setIsShowGameKey(number);
    } else {
        stage::log("bridge: unknown notification %s", name.c_str());
    }
}

// What the bridge does on this desktop. Headless runs (scripts, CI) never start a
// browser: links are only logged there.
BridgeAnswer::Seams bridgeSeams(bool headless) {
    BridgeAnswer::Seams seams = BridgeAnswer::desktopSeams();
    if (headless) {
        seams.openUrl = [](const std::string& url) {
            stage::log("bridge: headless, not opening %s", url.c_str());
            return true;
        };
    }
    return seams;
}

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

    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!o.headless && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("SDL_VIDEODRIVER"))
        return fail(
            "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); to play without a window, "
            "run with --headless and a --script",
            1);
    std::optional<Script> script;
    if (!o.scriptPath.empty()) {
        struct stat st {};
        if (::stat(o.scriptPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return fail("the script '" + o.scriptPath + "' is not a file");
        if (::stat(o.scriptPath.c_str(), &st) == 0 && st.st_size > kMaxScriptBytes)
            return fail("the script '" + o.scriptPath + "' is larger than " +
                        std::to_string(kMaxScriptBytes) + " bytes");
        std::ifstream in(o.scriptPath, std::ios::binary);
        if (!in) return fail("cannot read the script '" + o.scriptPath + "': " + std::strerror(errno));
        std::ostringstream text;
        text << in.rdbuf();
        script = parseScript(text.str());
        if (script->errorLine)
            return fail(o.scriptPath + ":" + std::to_string(script->errorLine) + ": " + script->error);
    }
    std::string error;
    const std::string dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
    if (!makeFolder(dataDir, &error)) return fail(error);
    const std::string shots = o.screenshotDir.empty() ? "." : o.screenshotDir;
    if (!o.screenshotDir.empty() && !makeFolder(shots, &error)) return fail(error);
    if (script && !canWriteIn(shots, &error))
        return fail("cannot write screenshots in '" + shots + "': " + error);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> traceFile(nullptr, std::fclose);
    if (!o.tracePath.empty()) {
        traceFile.reset(std::fopen(o.tracePath.c_str(), "w"));
        if (!traceFile) return fail("cannot write the trace '" + o.tracePath + "': " + std::strerror(errno));
    }
    if (o.seed) std::srand(*o.seed);
    // A seeded run must not reseed from the clock when a level starts.
    GameRandom::fixSeed(o.seed ? std::optional<std::uint32_t>(*o.seed) : std::nullopt);

    stage::FileSystem::shared().setResourceRoot(resourceRoot());
    // The resources' Chinese face holds only the game's own characters; the system's
    // full face (the one it was cut from) draws any other, where it is installed.
    stage::FontLibrary::shared().setFallbackFace("fzktjt.ttf", KNOTWORK_CJK_FALLBACK);
    stage::SdlAppConfig config;
    config.headless = o.headless;
    config.width = o.width;
    config.height = o.height;
    config.gl = usesGlRenderer(o);
    config.language = stage::SdlPlatform::languageFromCode(
        o.language.empty() ? stage::SdlPlatform::environmentLocale() : o.language);
    config.writablePath = dataDir;
    config.keys = desktopKeys();
    stage::SdlApp host(config);

    StderrSink stderrSink;
    std::optional<Trace> trace;
    stage::LogSink* previousSink = nullptr;
    stage::EventObserver* previousObserver = nullptr;
    GameEvents* previousEvents = nullptr;
    if (traceFile) {
        trace.emplace(
            traceFile.get(), [&host] { return host.clock(); }, &stderrSink);
        previousSink = stage::setLogSink(&*trace);
        previousObserver = stage::setEventObserver(&*trace);
        previousEvents = setGameEvents(&*trace);
    }

    StartupTiming timing(StartupTiming::requested());
    // The first frame's sheets decode on workers while SDL, the window and GL start.
    // A run that goes straight into a level never draws the title's.
    if (!o.level)
        for (const std::string& sheet : GameApp::firstFrameSheets())
            stage::SdlImageDecoder::prefetchFile(
                stage::FileSystem::shared().fullPath(stage::SpriteFrameCache::textureOf(sheet)));
    int code = 0;
    if (!host.open()) {
        code = 1;
    } else {
        ObservedAudioPlayer audio(host.audio());
        stage::Director::shared().setAudioPlayer(&audio);
        // The player's state lives in the data folder; every change is on disk at once.
        stage::FileSettingsStore settings(dataDir);
        stage::SettingsStore::setShared(&settings);
        if (settings.saveTrouble() != stage::SaveTrouble::None) {
            // Said before the window opens too: the player may not see the first screen.
            const SaveWarning::Message m = SaveWarning::messageFor(settings.saveTrouble(), false);
            std::fprintf(stderr, "knotwork: %s (%s)\n", m.text, settings.path().c_str());
        }
        BridgeAnswer bridge(bridgeSeams(o.headless));
        bridge.install();
        DesktopBridge::shared().setNotificationHandler(deliverNotification);
        // The game's shared state is read from this run's settings.
        GameConfig::purgeConfig();
        LevelControler::purgeControler();
        GameApp app;
        timing.mark("opened");
        const bool launched = host.launch(app);
        timing.mark("launched");
        if (launched && o.level) {
            // Straight into a level, through the registry like every other way in.
            stage::Director::shared().replaceScene(LevelControler::shareControler()->getSceneByTag(*o.level));
        }
        if (!launched) {
            code = 1;
        } else {
            HostForScript scriptHost(host, shots, watch);
            std::optional<ScriptRunner> runner;
            if (script) runner.emplace(script->commands, scriptHost);
            // The first frame puts the first scene on the stage; the script starts after it.
            host.setBeforeFrame([&] {
                if (runner && host.frames() >= 1) runner->beforeFrame(host.clock());
            });
            while (host.runFrame()) {
                if (timing.isOn()) reportFrame(timing, host);
            }
            timing.peakMemory();
        }
        host.close();
        LevelControler::purgeControler();
        GameConfig::purgeConfig();
        stage::SettingsStore::setShared(nullptr);
    }
    if (trace) {
        trace->quit();
        setGameEvents(previousEvents);
        stage::setEventObserver(previousObserver);
        stage::setLogSink(previousSink);
    }
    return code;
}

}  // namespace knotwork
