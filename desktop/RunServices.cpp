#include "desktop/RunServices.hpp"

#include <climits>
#include <cstdio>

#include "app/CommonInterface.hpp"
#include "app/GameApp.hpp"
#include "app/GameConfig.hpp"
#include "app/GameEvents.hpp"
#include "app/SaveWarning.hpp"
#include "app/ShellNotifications.hpp"
#include "desktop/DesktopBridge.hpp"
#include "desktop/DesktopKeys.hpp"
#include "desktop/FirstStartCard.hpp"
#include "desktop/GestureHints.hpp"
#include "desktop/Numbers.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/GuideLayer.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/platform/SettingsStore.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/FontLibrary.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/sdl/SdlImageDecoder.hpp"

namespace knotwork {

namespace {

// The resources come first: the host is made knowing where they are.
stage::SdlAppConfig setUpResources(const DesktopOptions& o, const RunPlan& plan) {
    stage::FileSystem::shared().setResourceRoot(plan.resources);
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
    config.writablePath = plan.dataDir;
    config.keys = desktopKeys();
    config.icon = stage::FileSystem::shared().fullPath("window_icon.png");
    return config;
}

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

}  // namespace

RunServices::RunServices(const DesktopOptions& options, const RunPlan& plan)
    : options_(options),
      plan_(plan),
      log_(plan.dataDir, options.verbose),
      host_(setUpResources(options, plan)) {
    // The log lines are the game's notes to its developers: kept in the file, shown
    // here only when asked for; warnings always are.
    if (!options.verbose && log_.isOpen())
        std::fprintf(stderr, "knotwork: the log is in %s (--verbose shows it here)\n", log_.path().c_str());
    installGestureHints(desktopKeys());
    GuideLayer::setHostNote(guideNote(false), guideNote(true));
    if (!plan.traceFile) {
        previousSink_ = stage::setLogSink(&log_);
        return;
    }
    trace_.emplace(
        plan.traceFile.get(), [this] { return host_.clock(); }, &log_);
    previousSink_ = stage::setLogSink(&*trace_);
    previousObserver_ = stage::setEventObserver(&*trace_);
    previousEvents_ = setGameEvents(&*trace_);
}

RunServices::~RunServices() {
    // The game and its bridge go before the trace that records them.
    bridge_.reset();
    settings_.reset();
    audio_.reset();
    if (trace_) {
        trace_->quit();
        setGameEvents(previousEvents_);
        stage::setEventObserver(previousObserver_);
    }
    stage::setLogSink(previousSink_);
    GestureKeyLines::clear();
    GuideLayer::setHostNote("", "");
}

bool RunServices::open(bool prefetchTitle) {
    // The first frame's sheets decode on workers while SDL, the window and GL start.
    if (prefetchTitle)
        for (const std::string& sheet : GameApp::firstFrameSheets()) {
            // A damaged sheet names no picture; the placeholder comes when it is loaded.
            const std::string texture = stage::SpriteFrameCache::textureOf(sheet);
            if (!texture.empty())
                stage::SdlImageDecoder::prefetchFile(stage::FileSystem::shared().fullPath(texture));
        }
    if (!host_.open()) return false;
    opened_ = true;
    audio_.emplace(host_.audio());
    stage::Director::shared().setAudioPlayer(&*audio_);
    // The player's state lives in the data folder; every change is on disk at once.
    settings_.emplace(plan_.dataDir);
    stage::SettingsStore::setShared(&*settings_);
    if (settings_->saveTrouble() != stage::SaveTrouble::None) {
        // Said before the window opens too: the player may not see the first screen.
        const SaveWarning::Message m = SaveWarning::messageFor(settings_->saveTrouble(), false);
        std::fprintf(stderr, "knotwork: %s (%s)\n", m.text, settings_->path().c_str());
    }
    bridge_.emplace(bridgeSeams(options_.headless));
    bridge_->install();
    // The desktop shows no adverts: the store's video offers say so.
    CommonInterface::setAdvertsAvailable(false);
    DesktopBridge::shared().setNotificationHandler(deliverNotification);
    // The game's shared state is read from this run's settings.
    GameConfig::purgeConfig();
    LevelControler::purgeControler();
    return true;
}

void RunServices::close() {
    if (!opened_) return;
    opened_ = false;
    host_.close();
    CommonInterface::setAdvertsAvailable(true);
    LevelControler::purgeControler();
    GameConfig::purgeConfig();
    stage::SettingsStore::setShared(nullptr);
}

}  // namespace knotwork
