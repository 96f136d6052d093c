#include "ScreensFixture.hpp"

#include <algorithm>

#include "app/FirstScreen.hpp"
#include "app/JniUtil.hpp"
#include "app/LevelLookup.hpp"
#include "levels/framework/GameRandom.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/MainScene.hpp"
#include "menus/Screens.hpp"
#include "stage/Director.hpp"
#include "stage/MenuItem.hpp"
#include "stage/SettingsStore.hpp"
#include "stage/Sprite.hpp"
#include "stage/SpriteFrameCache.hpp"
#include "stage/TransitionScene.hpp"

bool ScreensReported::sent(const std::string& func) const {
    const std::string field = "\"func\":\"" + func + "\"";
    return std::any_of(bridges.begin(), bridges.end(),
                       [&](const std::string& json) { return json.find(field) != std::string::npos; });
}

ScreensFixture::ScreensFixture() : stage({1340, 640}, KNOTWORK_RESOURCES) {
    stage::SettingsStore::setShared(&store);
    GameConfig::purgeConfig();
    LevelControler::purgeControler();
    LevelLookup::restoreDefaults();
    FirstScreen::restoreDefaults();
    Screens::restoreDefaults();
    GameRandom::fixSeed(7);
    JniUtil::setReceiver([](const std::string&) {});
    previousObserver_ = stage::setEventObserver(&reported);
    MainScene::installScreens();
    // What the launch loads for the whole run, for the tests that show a screen
    // without launching.
    stage::SpriteFrameCache& frames = stage::Director::shared().spriteFrameCache();
    frames.addSpriteFramesWithFile("game_resoure.plist");
    frames.addSpriteFramesWithFile("level_select.plist");
    setChinese(false);
}

ScreensFixture::~ScreensFixture() {
    stage::setEventObserver(previousObserver_);
    JniUtil::setReceiver(nullptr);
    GameRandom::fixSeed(std::nullopt);
    FirstScreen::restoreDefaults();
    Screens::restoreDefaults();
    LevelLookup::restoreDefaults();
    LevelControler::purgeControler();
    GameConfig::purgeConfig();
    stage::SettingsStore::setShared(nullptr);
}

void ScreensFixture::setChinese(bool chinese) {
    stage.platform().setLanguage(chinese ? stage::Language::Chinese : stage::Language::English);
    // The launch decides the flags from the device; the screens read them as they are built.
    config().setIsLanguageChinese(chinese);
    config().setIsLanguageEnglish(!chinese);
}

void ScreensFixture::setLastLevel(int tag) {
    LevelControler::shareControler()->setLastLevelTag(tag);
}

void ScreensFixture::launch() {
    ASSERT_TRUE(app.run());
    stage.step();
}

void ScreensFixture::show(stage::Scene* scene) {
    stage.run(scene);
}

stage::Node* ScreensFixture::screenLayer() const {
    stage::Scene* scene = stage::Director::shared().getRunningScene();
    if (auto* transition = dynamic_cast<stage::TransitionScene*>(scene)) scene = transition->getInScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front().get();
}

std::string ScreensFixture::screen() const {
    const stage::Node* layer = screenLayer();
    return layer ? stage::className(*layer) : "";
}

void ScreensFixture::tapNode(const stage::Node* node) {
    ASSERT_NE(node, nullptr);
    const stage::Size size = node->getContentSize();
    stage.tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    stage.step();
}

void ScreensFixture::tapFrame(const std::string& frame, stage::Node* root) {
    const stage::Sprite* picture = shownPicture(frame, root);
    ASSERT_NE(picture, nullptr) << "no picture \"" << frame << "\" on the screen";
    tapNode(picture);
}

stage::Sprite* ScreensFixture::shownPicture(const std::string& frame, stage::Node* root) {
    return static_cast<stage::Sprite*>(stage.findNode(
        [&](stage::Node* n) {
            const auto* sprite = dynamic_cast<stage::Sprite*>(n);
            return sprite && sprite->getSourceName() == frame && stage::testkit::TestStage::isShown(n);
        },
        root));
}

stage::MenuItem* ScreensFixture::itemShowing(const std::string& frame, stage::Node* root) {
    stage::Sprite* picture = shownPicture(frame, root);
    return picture ? dynamic_cast<stage::MenuItem*>(picture->getParent()) : nullptr;
}

std::vector<std::string> ScreensFixture::missingArt() const {
    std::vector<std::string> missing;
    for (const std::string& line : stage.logLines()) {
        for (const char* marker : {"no sprite frame named \"", "cannot load image \""}) {
            const auto at = line.find(marker);
            if (at == std::string::npos) continue;
            const auto from = at + std::char_traits<char>::length(marker);
            const std::string name = line.substr(from, line.find('"', from) - from);
            if (std::find(missing.begin(), missing.end(), name) == missing.end()) missing.push_back(name);
        }
    }
    return missing;
}
