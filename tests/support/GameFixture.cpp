/*
 * Plays the real game for a test: it starts levels through the registry, taps at places or nodes,
 * and reads the outcome from what the game reported and what the stage recorded. The constructor
 * sets the folder and language before a test can start a level. The helpers that ask about a level
 * look it up from the director at each call, so they follow the game when it changes scenes.
 */
#include "GameFixture.hpp"

#include <algorithm>
#include <filesystem>

#include "levels/framework/LevelControler.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/Scene.hpp"

// The whole string must match, so the order of keys and the spacing of the JSON count.
bool Reported::sent(const std::string& json) const {
    return std::find(bridges.begin(), bridges.end(), json) != bridges.end();
}

namespace {

// Needs a test in progress, since the name comes from it. Parameterised tests have slashes in
// their names, which would make nested folders: "Cases/Win.Plays/3" becomes "Cases_Win.Plays_3".
// What an earlier run left there is deleted first.
std::string freshWritableFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const std::filesystem::path dir = std::filesystem::path(GAME_TEST_OUTPUT) / "writable" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

}  // namespace

// Every member, services_ last, is built before this body runs, so the language is set on the
// state made for this test. The failure dialog count is not part of the fixture and has to be
// reset by hand.
GameFixture::GameFixture() : stage({1340, 640}, KNOTWORK_RESOURCES) {
    ModalLayer4GameOver::resetFailureDialogCountForTests();
    writable = freshWritableFolder();
    stage.platform().setWritablePath(writable);
    setChinese(false);
}

GameFixture::~GameFixture() = default;

// The two languages are separate flags, so both are written each time to keep exactly one of them
// on.
void GameFixture::setChinese(bool chinese) {
    config().setIsLanguageChinese(chinese);
    config().setIsLanguageEnglish(!chinese);
}

GameScene* GameFixture::startLevel(int tag) {
    stage.run(LevelControler::shareControler()->getSceneByTag(tag));
    return runningLevel();
}

GameScene* GameFixture::startFirstLevelAndCloseGuide() {
    GameScene* level = startLevel(1);
    // Offsets from the centre: on the 1340 x 640 stage this is (670 - 280, 320 - 250) = (390, 70).
    tapAt(-280, -250);  // the guide's back button
    stage.step();
    return level;
}

// Expects the level to be the scene's first child; with no scene, an empty one or another kind of
// layer in front, the result is null.
GameScene* GameFixture::runningLevel() const {
    const stage::Scene* scene = stage::Director::shared().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<GameScene*>(scene->getChildren().front().get());
}

PanelLayer* GameFixture::panel() const {
    GameScene* level = runningLevel();
    return level ? level->getPanelLayer() : nullptr;
}

namespace {

// The report must name the level now running: with wins holding only 1, level 2 does not count as
// won.
bool reportedFor(const std::vector<int>& levels, const GameScene* level) {
    return level && std::find(levels.begin(), levels.end(), level->getLevelTag()) != levels.end();
}

}  // namespace

bool GameFixture::wonWithin(float seconds) {
    return stage.runUntil(
        [&] { return shown<ModalLayer4GameWin>() != nullptr && reportedFor(reported.wins, runningLevel()); },
        seconds);
}

bool GameFixture::lostWithin(float seconds) {
    return stage.runUntil(
        [&] {
            return shown<ModalLayer4GameOver>() != nullptr && reportedFor(reported.overs, runningLevel());
        },
        seconds);
}

void GameFixture::tapNode(const stage::Node* node) {
    // The box is in the parent's coordinates, so it is the parent that converts its middle to the
    // world; a node without a parent is taken as being there already.
    const stage::Rect box = node->boundingBox();
    const stage::Vec2 mid(box.getMidX(), box.getMidY());
    stage.tap(node->getParent() ? node->getParent()->convertToWorldSpace(mid) : mid);
}

int GameFixture::played(const std::string& file) const {
    const auto& started = const_cast<stage::testkit::TestStage&>(stage).audio().started();
    return static_cast<int>(std::count(started.begin(), started.end(), file));
}

stage::HeadlessPlatform::Box GameFixture::lastMessageBox() const {
    const auto& boxes = const_cast<stage::testkit::TestStage&>(stage).platform().messageBoxes();
    return boxes.empty() ? stage::HeadlessPlatform::Box{} : boxes.back();
}

bool GameFixture::drewFrame(const std::string& name, bool inTarget) const {
    const stage::SpriteFrame* frame = stage::Director::shared().spriteFrameCache().spriteFrameByName(name);
    if (!frame || !frame->getTexture()) return false;
    auto& recorder = const_cast<stage::testkit::TestStage&>(stage).renderer();
    const auto& calls = inTarget ? recorder.targetCalls() : recorder.calls();
    const std::string& texture = frame->getTexture()->getName();
    return std::any_of(calls.begin(), calls.end(), [&](const stage::RecordingRenderer::Call& c) {
        // Frames of one sheet share a texture, so the source rectangle has to match as well to
        // tell them apart.
        return c.kind == stage::RecordingRenderer::Call::Kind::Texture && c.texture == texture &&
               c.source == frame->getRect();
    });
}

std::string GameFixture::hintCard() const {
    // Call this only while a level is running. The tagged child just shows that a card is up; the
    // text comes from the first label directly under the holder.
    stage::Node* holder = panel()->getMessageNode();
    if (!holder->getChildByTag(PanelLayer::kHintCardTag)) return "";
    for (const auto& child : holder->getChildren())
        if (const auto* label = dynamic_cast<const stage::Label*>(child.get())) return label->getString();
    return "";
}
