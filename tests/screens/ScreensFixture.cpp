/*
 * Drives the game headlessly for the screen tests: it chooses the language, seeds stored progress,
 * launches the app or puts a scene on the stage, then looks pictures up in the node tree and taps
 * them. The lookups build on each other: tapFrame and itemShowing both start from shownPicture,
 * and tapFrame hands what it finds to tapNode. Language and progress have to be set before the
 * scene that reads them is made.
 */
#include "ScreensFixture.hpp"

#include <algorithm>

#include "levels/framework/LevelControler.hpp"
#include "stage/menu/MenuItem.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Sprite.hpp"
#include "stage/scene/TransitionScene.hpp"

bool ScreensReported::sent(const std::string& func) const {
    const std::string field = "\"func\":\"" + func + "\"";
    // The search is for the exact text, without a space after the colon. The closing quote in the
    // field keeps "newGame" from matching a sent "newGameAddress".
    return std::any_of(bridges.begin(), bridges.end(),
                       [&](const std::string& json) { return json.find(field) != std::string::npos; });
}

ScreensFixture::ScreensFixture() : stage({1340, 640}, KNOTWORK_RESOURCES) {
    setChinese(false);
}

ScreensFixture::~ScreensFixture() = default;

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
    // While a transition runs, the running scene is the transition itself, so the incoming scene
    // is examined and screen() already names the new screen.
    if (auto* transition = dynamic_cast<stage::TransitionScene*>(scene)) scene = transition->getInScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front().get();
}

std::string ScreensFixture::screen() const {
    const stage::Node* layer = screenLayer();
    return layer ? stage::className(*layer) : "";
}

void ScreensFixture::tapNode(const stage::Node* node) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(node, nullptr);
    const stage::Size size = node->getContentSize();
    // A node of 200 by 80 is tapped at its own (100, 40), converted to world coordinates.
    stage.tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    stage.step();
}

void ScreensFixture::tapFrame(const std::string& frame, stage::Node* root) {
    const stage::Sprite* picture = shownPicture(frame, root);
    ASSERT_NE(picture, nullptr) << "no picture \"" << frame << "\" on the screen";
    tapNode(picture);
}

stage::Sprite* ScreensFixture::shownPicture(const std::string& frame, stage::Node* root) {
    // The cast is sound because the predicate accepts only sprites; a null result stays null.
    return static_cast<stage::Sprite*>(stage.findNode(
        [&](stage::Node* n) {
            const auto* sprite = dynamic_cast<stage::Sprite*>(n);
            return sprite && sprite->getSourceName() == frame && stage::testkit::TestStage::isShown(n);
        },
        root));
}

stage::MenuItem* ScreensFixture::itemShowing(const std::string& frame, stage::Node* root) {
    stage::Sprite* picture = shownPicture(frame, root);
    // Only the direct parent counts: a picture nested deeper inside an item gives null.
    return picture ? dynamic_cast<stage::MenuItem*>(picture->getParent()) : nullptr;
}
