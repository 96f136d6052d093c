// The browser game: reads the page's query, starts the host on the page's canvas and
// runs the game one animation frame at a time. The page has read the save folder
// back from the browser's storage before this runs.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "app/GameApp.hpp"
#include "app/GameConfig.hpp"
#include "app/GameEvents.hpp"
#include "desktop/BridgeAnswer.hpp"
#include "desktop/DesktopKeys.hpp"
#include "desktop/ObservedAudioPlayer.hpp"
#include "desktop/Trace.hpp"
#include "levels/framework/LevelControler.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/core/Log.hpp"
#include "stage/platform/SettingsStore.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/scene/Director.hpp"
#include "web/PageQuery.hpp"
#include "web/WebHost.hpp"
#include "web/WebPage.hpp"
#include "web/WebSettingsStore.hpp"

namespace {

using namespace knotwork;

// The last level number there is (26 is the ending), as the desktop's --level takes.
constexpr int kLastLevel = 26;

// Log lines on the page's console (standard output is console.log there).
class ConsoleSink : public stage::LogSink {
  public:
    void write(const std::string& line) override { std::printf("%s\n", line.c_str()); }
};

// Everything lives as long as the page: the frame loop runs after main() returns.
struct Game {
    ConsoleSink console;
    std::optional<Trace> trace;
    std::unique_ptr<web::WebHost> host;
    std::unique_ptr<ObservedAudioPlayer> audio;
    std::unique_ptr<web::WebSettingsStore> settings;
    std::unique_ptr<BridgeAnswer> bridge;
    std::unique_ptr<GameApp> app;
};

Game& game() {
    static Game* g = new Game();
    return *g;
}

void frame(void* host) {
    try {
        static_cast<web::WebHost*>(host)->frame();
    } catch (const std::exception& e) {
        // Nothing can go on after this: say what it was, once, and stop the frames.
        stage::log("web: the game stopped: %s", e.what());
        emscripten_cancel_main_loop();
    }
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    game().host->setVisible(!e->hidden);
    return 0;
}

}  // namespace

// Called by the page: the sensor's readings, the sound output's requests and the
// frame cost for whoever measures.
extern "C" {

EMSCRIPTEN_KEEPALIVE void knotwork_device_motion(double x, double y, double z) {
    if (game().host) game().host->deviceMotion(x, y, z);
}

EMSCRIPTEN_KEEPALIVE void knotwork_finish_frames(int on) {
    if (game().host) game().host->setFinishFrames(on != 0);
}

EMSCRIPTEN_KEEPALIVE double knotwork_frame_ms() {
    return game().host ? game().host->medianFrameMs() : 0.0;
}

EMSCRIPTEN_KEEPALIVE const std::int16_t* knotwork_sound_pull(int frames) {
    static const std::int16_t silence[2] = {0, 0};
    if (!game().host || frames <= 0) return silence;
    return game().host->pullSound(frames);
}
}

int start();

int main() {
    try {
        return start();
    } catch (const std::exception& e) {
        stage::log("web: the game cannot start: %s", e.what());
        web::page::cannotRun();
        return 1;
    }
}

int start() {
    Game& g = game();
    stage::setLogSink(&g.console);
    const web::PageQuery query = web::parsePageQuery(web::page::query(), kLastLevel);
    if (query.trace) {
        // Every event one JSON object a line, as the desktop's --trace writes them; the
        // log lines are among them, so they are not printed twice.
        g.trace.emplace(stdout, [] { return game().host ? game().host->clock() : 0.0; });
        stage::setLogSink(&*g.trace);
        stage::setEventObserver(&*g.trace);
        setGameEvents(&*g.trace);
    }
    for (const std::string& problem : query.problems) stage::log("page: %s; ignored", problem.c_str());

    stage::FileSystem::shared().setResourceRoot("/resources");
    const std::string language = query.language.empty() ? web::page::browserLanguage() : query.language;
    g.host = std::make_unique<web::WebHost>(web::WebPlatform::languageFromCode(language), desktopKeys());
    if (!g.host->open()) {
        stage::log("web: the game cannot draw on this page");
        web::page::cannotRun();
        return 1;
    }
    g.audio = std::make_unique<ObservedAudioPlayer>(g.host->mixer());
    g.host->setAudioPlayer(g.audio.get());
    // What the phone's shell would do with the game's requests: shares go to the
    // clipboard, links open in a new tab (with a noopener window).
    BridgeAnswer::Seams seams = BridgeAnswer::desktopSeams();
    seams.setClipboard = [](const std::string& text) { return web::page::copyText(text); };
    seams.openUrl = [](const std::string& url) {
        return BridgeAnswer::isWebAddress(url) && web::page::openLink(url);
    };
    g.bridge = std::make_unique<BridgeAnswer>(seams);
    g.bridge->install();
    g.settings = std::make_unique<web::WebSettingsStore>(web::page::kSaveFolder);
    stage::SettingsStore::setShared(g.settings.get());
    GameConfig::purgeConfig();
    LevelControler::purgeControler();
    g.app = std::make_unique<GameApp>();
    if (!g.host->launch(*g.app)) {
        stage::log("web: the game did not start");
        web::page::cannotRun();
        return 1;
    }
    if (query.level)
        stage::Director::shared().replaceScene(LevelControler::shareControler()->getSceneByTag(*query.level));

    emscripten_set_visibilitychange_callback(nullptr, 0, onVisibility);
    emscripten_set_main_loop_arg(frame, g.host.get(), 0, false);
    return 0;
}
