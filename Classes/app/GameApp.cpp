#include "app/GameApp.hpp"

#include <ctime>

#include "app/CommonInterface.hpp"
#include "app/FirstScreen.hpp"
#include "app/GameConfig.hpp"
#include "app/LevelLookup.hpp"
#include "app/ResourceWarning.hpp"
#include "app/SaveWarning.hpp"
#include "app/VoiceUtil.hpp"
#include "menus/MainScene.hpp"
#include "stage/core/Log.hpp"
#include "stage/platform/AudioPlayer.hpp"
#include "stage/platform/Platform.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/TransitionJumpZoom.hpp"

namespace {
bool g_platformLanguageFirst = false;
}  // namespace

bool GameApp::launch() {
    stage::Director& director = stage::Director::shared();
    // The fixed-height design resolution follows from the frame size the host set.
    director.setDesignResolution({1340, 640}, stage::ResolutionPolicy::FixedHeight);
    director.setVisibleWidthRange(kNarrowestWidth, kWidestWidth);
    director.setDisplayStats(false);
    setAnimationInterval(1.0 / 60);
    // Before anything is loaded, so that each file is checked as it is.
    ResourceWarning::begin();

    VoiceUtil::loadEffect("common_click.mp3");
    VoiceUtil::loadEffect("common_ failure.mp3");
    VoiceUtil::loadEffect("common_win.mp3");
    VoiceUtil::loadBackgroundMusic("entireBG.mp3");
    VoiceUtil::loadBackgroundMusic("level_BG.mp3");

    // The first use of the game state: its settings are loaded here.
    GameConfig* config = GameConfig::shareConfig();
    const stage::Language language = getCurrentLanguage();
    config->setIsLanguageChinese(language == stage::Language::Chinese);
    config->setIsLanguageEnglish(language == stage::Language::English);
    // The language switch's choice outlives the run; with none, the device decides.
    if (!g_platformLanguageFirst && config->storedLanguage() != GameConfig::LanguageChoice::Device)
        config->chooseLanguage(config->storedLanguage() == GameConfig::LanguageChoice::Chinese);
    SaveWarning::install();
    ResourceWarning::install();

    // The first is drawn on every screen. The level map's is decoded when the map first
    // draws it, and its pixels go whenever the map does: other screens never hold them.
    director.spriteFrameCache().addSpriteFramesWithFile(kSharedSheets[0]);
    director.spriteFrameCache().addSpriteFramesWithFile(kSharedSheets[1],
                                                        stage::SpriteFrameCache::Picture::WhenDrawn);

    stage::Scene* first = nullptr;
    if (LevelLookup::lastLevelTag() < kReturningPlayerLevel)
        first = FirstScreen::mainScene();
    else if (config->getIsShowGameKey())
        first = stage::TransitionJumpZoom::create(kStartShowTransitionSeconds, FirstScreen::startShowScene());
    else
        first = FirstScreen::mainScene();
    director.runWithScene(first);

    if (!config->getIsHidden() && !config->getIsRemoveAD()) CommonInterface::adGameStartScreenAdShow();
    return true;
}

void GameApp::setPlatformLanguageFirst(bool first) {
    g_platformLanguageFirst = first;
}

// Leaves out level_select.plist, which the first frame does not draw from.
std::vector<std::string> GameApp::firstFrameSheets() {
    return {kSharedSheets[0], MainScene::kSheet};
}

void GameApp::didEnterBackground() {
    stage::log("进入后台");
    stage::Director& director = stage::Director::shared();
    director.stopAnimation();
    // Straight to the player, past the mute rules: everything goes quiet.
    stage::AudioPlayer& audio = director.audio();
    if (audio.isMusicPlaying()) audio.pauseMusic();
    audio.pauseAllEffects();

    GameConfig* config = GameConfig::shareConfig();
    // The two kinds of visit share one start time: if both are marked, both are measured from this
    // departure.
    if (config->getIsCommentLink() && !config->getIsCommentFinish()) config->setTimeNum1(nowTimeSeconds());
    if (config->getIsDownNewGame() && !config->getIsDownloadFinishNewGame()) {
        config->setTimeNum1(nowTimeSeconds());
        stage::log("--%d--", config->getTimeNum1());
    }
}

void GameApp::willEnterForeground() {
    stage::log("返回前台");
    stage::Director::shared().startAnimation();
    restorePauseAndSound();
    rewardVisits();
}

void GameApp::restorePauseAndSound() {
    stage::Director& director = stage::Director::shared();
    GameConfig* config = GameConfig::shareConfig();
    // Pause is tested before the mute switches and the normal case, since the last branch would
    // set a paused level running again.
    if (config->getIsPause()) {
        // A level's pause dialog was open: it comes back still paused.
        director.pause();
        config->setIsPause(true);
        VoiceUtil::pauseBackgroundMusic();
        VoiceUtil::pauseAllEffect();
    } else if (config->getIsMute4Effect() || config->getIsMute4BackgroundMusic()) {
        // The two switches always move together; a half-muted state is made whole.
        config->setIsMute4BackgroundMusic(true);
        config->setIsMute4Effect(true);
        VoiceUtil::pauseBackgroundMusic();
        VoiceUtil::pauseAllEffect();
    } else {
        config->setIsMute4BackgroundMusic(false);
        config->setIsMute4Effect(false);
        director.resume();
        config->setIsPause(false);
        VoiceUtil::resumeBackgroundMusic();
        VoiceUtil::resumeAllEffect();
    }
}

void GameApp::rewardVisits() {
    GameConfig* config = GameConfig::shareConfig();
    // Seconds since midnight on both sides: a visit across midnight comes out negative
    // and earns nothing.
    if (config->getIsCommentLink() && !config->getIsCommentFinish()) {
        // Leaving at 14:00:00 and returning at 14:00:21 gives 50421 - 50400 = 21, which counts;
        // exactly 20 does not. The link flag is cleared either way, so after a short visit the
        // player has to follow the link again.
        config->setTimeNum2(nowTimeSeconds());
        if (config->getTimeNum2() - config->getTimeNum1() > kVisitSeconds) config->setIsCommentFinish(true);
        config->setIsCommentLink(false);
    }
    if (config->getIsDownNewGame() && !config->getIsDownloadFinishNewGame()) {
        config->setTimeNum2(nowTimeSeconds());
        const int away = config->getTimeNum2() - config->getTimeNum1();
        if (away > kVisitSeconds) {
            stage::log("%d--%d--%d", config->getTimeNum2(), config->getTimeNum1(), away);
            // This flag makes the reward a single one: it is stored, so later visits skip the
            // block, even after a restart.
            config->setIsDownloadFinishNewGame(true);
            config->addScore(kNewGameReward);
        }
        config->setIsDownNewGame(false);
    }
}

// Formats the local time as six digits and adds up the pairs: "142305" gives 14 * 3600 + 23 * 60 +
// 5 = 51785. If the conversion or the formatting fails the result is 0, the same as midnight.
int GameApp::nowTimeSeconds() const {
    const std::time_t now =
        static_cast<std::time_t>(stage::Director::shared().platform().timeOfDay().seconds);
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    char hhmmss[16] = {};
    if (std::strftime(hhmmss, sizeof hhmmss, "%H%M%S", &local) != 6) return 0;
    const auto pair = [&](int at) { return (hhmmss[at] - '0') * 10 + (hhmmss[at + 1] - '0'); };
    return pair(0) * 3600 + pair(2) * 60 + pair(4);
}
