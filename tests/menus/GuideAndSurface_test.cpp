// The guide dialog and its opener codes; the coin surface's flying labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.hpp"
#include "app/Utils.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/ModalLayer.hpp"
#include "menus/SurfaceLayer.hpp"
#include "stage/menu/MenuItem.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/Scene.hpp"

namespace {

// A screen that opens the guide over itself, for openers whose screens come later.
class GuideOpenerHost : public stage::Layer, public GuideHost {
  public:
    static GuideOpenerHost* create() { return stage::makeAutoreleased<GuideOpenerHost>(); }
    // Does the opener's half of closing, and counts the calls so that a guide which never asks can
    // be told from one that does.
    void removeGuide() override {
        ++removed;
        removeAllChildren(true);
    }
    int removed = 0;
};

TEST_F(GameFixture, TheGuidesBackButtonAsksItsOpener) {
    struct Case {
        int code;
        bool closes;
    };
    // Codes 1, 3, 4 and 5 make the back button ask this host to take the guide down. With 0 and 6
    // the host is not asked, yet the click is still heard.
    for (const Case c :
         {Case{1, true}, Case{3, true}, Case{4, true}, Case{5, true}, Case{0, false}, Case{6, false}}) {
        stage::Scene* scene = stage::Scene::create();
        GuideOpenerHost* host = GuideOpenerHost::create();
        scene->addChild(host);
        GuideLayer* guide = GuideLayer::create();
        guide->setOpenerCode(static_cast<GuideOpener>(c.code));
        host->addChild(guide, 101);
        stage.run(scene);
        // Clicks add up over the passes, so the check compares only what this tap added.
        const int clicks = played("common_click.mp3");
        tapAt(-280, -250);
        EXPECT_EQ(host->removed, c.closes ? 1 : 0) << c.code;
        EXPECT_EQ(played("common_click.mp3"), clicks + 1) << c.code;
    }
}

// The panel forgets its guide on closing, so getGuideLayer() turns null. With a plain host the
// same tap gives one click; here the panel adds a second.
TEST_F(GameFixture, ThePanelsGuideClosesThroughThePanelWithItsOwnClick) {
    startLevel(1);
    ASSERT_NE(panel()->getGuideLayer(), nullptr);
    EXPECT_EQ(panel()->getGuideLayer()->getOpenerCode(), GuideOpener::Panel);
    tapAt(-280, -250);
    EXPECT_EQ(panel()->getGuideLayer(), nullptr);
    EXPECT_EQ(played("common_click.mp3"), 2) << "the guide's click and the panel's";
}

TEST_F(GameFixture, TheGuideShowsItsPictureAndCaptionAndItsBackButtonPulsesAfterSixSeconds) {
    for (const bool chinese : {false, true}) {
        setChinese(chinese);
        startLevel(1);
        EXPECT_TRUE(drewFrame(chinese ? "guidance_c.png" : "guidance_e.png")) << chinese;
        // Looked up after the language is set, so each pass searches for the caption in its own
        // language.
        const std::string caption = Utils::getString("Guide", "guideWord1");
        ASSERT_FALSE(caption.empty());
        EXPECT_TRUE(stage.renderer().hasText(caption)) << chinese;
    }
    // The sprite is only the button's picture; its parent is the node that is scaled. It is looked
    // up after the loop, so it belongs to the last guide started, and the waiting time runs from
    // that start.
    stage::Node* back = stage.findSprite("back-1.png")->getParent();
    // 5.9 s is just short of the six-second wait, so the scale is still 1. Another 0.5 s makes 6.4
    // s, when the pulse has begun.
    runFor(5.9f);
    EXPECT_FLOAT_EQ(back->getScale(), 1.0f);
    runFor(0.5f);
    EXPECT_GT(back->getScale(), 1.0f);
}

// --- the coin surface -----------------------------------------------------------------------

class CoinSurface : public GameFixture {
  protected:
    void SetUp() override { startLevel(0); }
    // Gives the texts of the labels directly under the surface, in child order, so an earlier
    // label comes before a later one. It needs a running level, since the surface is used without
    // a null check.
    [[nodiscard]] std::vector<std::string> flying() {
        std::vector<std::string> texts;
        stage::Node* surface =
            stage.findNode([](stage::Node* n) { return dynamic_cast<SurfaceLayer*>(n) != nullptr; });
        for (const auto& child : surface->getChildren())
            if (const auto* label = dynamic_cast<const stage::Label*>(child.get()))
                texts.push_back(label->getString());
        return texts;
    }
    // The number shown on the panel, which lags behind the configured balance while a label is in
    // flight.
    [[nodiscard]] std::string coinCount() const { return panel()->getScore()->getString(); }
};

TEST_F(CoinSurface, EachChangeFliesAsOneLabelSummedPerFrame) {
    struct Case {
        std::vector<int> changes;  // within one frame
        std::vector<std::string> shown;
    };
    // Changes made before the same step are added into one label: 5 and 10 give "+15". A sum of 0
    // makes no label.
    const Case cases[] = {
        {{5}, {"+5"}},
        {{-100}, {"-100"}},
        {{5, 10}, {"+15"}},
        {{0}, {}},
    };
    for (const Case& c : cases) {
        // A new level for each case, so no label from the case before is still flying.
        startLevel(0);
        for (const int change : c.changes) config().addScore(change);
        stage.step();
        EXPECT_EQ(flying(), c.shown);
    }
}

TEST_F(CoinSurface, TheCoinCountChangesWhenTheLabelLands) {
    config().addScore(5);
    stage.step();  // the surface sees the change
    ASSERT_EQ(flying(), std::vector<std::string>{"+5"});
    EXPECT_EQ(coinCount(), "150");
    // The flight starts in the next frame and takes 1.3 s.
    runFor(1.3f - stage::testkit::TestStage::kFrame);
    // One frame short of the landing the panel still shows the old 150. The two frames that follow
    // carry the label past its end, the count becomes 150 + 5 = 155 and the label is gone.
    EXPECT_EQ(coinCount(), "150");
    runFor(2 * stage::testkit::TestStage::kFrame);
    EXPECT_EQ(coinCount(), "155");
    EXPECT_TRUE(flying().empty());
}

TEST_F(CoinSurface, AChangeWhileALabelFliesStartsASecondLabel) {
    config().addScore(5);
    stage.step();
    // Well inside the 1.3 s flight, so the first label is still up and the new change must not be
    // merged into it.
    runFor(0.5f);
    config().addScore(-40);
    stage.step();
    EXPECT_EQ(flying(), (std::vector<std::string>{"+5", "-40"}));
}

TEST_F(CoinSurface, TheLabelRisesIntoTheCoinCountAtItsSize) {
    config().addScore(10);
    stage.step();
    stage::Node* surface =
        stage.findNode([](stage::Node* n) { return dynamic_cast<SurfaceLayer*>(n) != nullptr; });
    // The newest child is the label just made. The bare pointer holds for this test because only
    // 0.95 s of the 1.3 s flight are run.
    auto* label = static_cast<stage::Label*>(surface->getChildren().back().get());
    EXPECT_NEAR(label->getFontSize(), panel()->getScore()->getFontSize(), 3);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    // Only the x of the converted point is used here, and only the y in the next check, so the 0
    // in each call is a filler.
    EXPECT_FLOAT_EQ(label->getPositionX(), at(-387, 0).x) << "straight up under the count";
    EXPECT_LT(label->getPositionY(), at(0, 262).y);
    // By now the label has reached the count's place, although the number itself changes only when
    // the flight ends.
    runFor(0.95f);
    EXPECT_EQ(label->getPosition(), at(-387, 262));
}

// A node's box on the screen.
stage::Rect screenBox(const stage::Node* node) {
    // All four corners are converted because a scaled or rotated node can have its extremes at any
    // of them. A 100 by 40 node turned by a quarter gives a box 40 wide and 100 high.
    const stage::Size size = node->getContentSize();
    // The limits start inside out, so the first corner replaces all four of them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const stage::Vec2 corner : {stage::Vec2(0, 0), stage::Vec2(size.width, 0),
                                     stage::Vec2(0, size.height), stage::Vec2(size.width, size.height)}) {
        const stage::Vec2 p = node->convertToWorldSpace(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// What a dialog shows over its board: buttons, words and pictures; the board itself and
// the dimming behind it are the only things a coin label may cross.
void collectFaces(const stage::Node* node, std::vector<const stage::Node*>& faces) {
    // Boards are recognised by picture name alone. A new dialog board has to be added here, or it
    // counts as a face and the label will seem to cross it.
    static const std::set<std::string> boards{"pause-bg.png",  "win-bg.png",       "over-bg.png",
                                              "shop_bg.png",   "background_1.png", "guidance_c.png",
                                              "guidance_e.png"};
    // Leaves out the whole branch, since children of a hidden node are not shown either.
    if (!node->isVisible()) return;
    const auto* sprite = dynamic_cast<const stage::Sprite*>(node);
    const bool face = dynamic_cast<const stage::MenuItem*>(node) || dynamic_cast<const stage::Label*>(node) ||
                      (sprite && !boards.count(sprite->getSourceName()));
    if (face) faces.push_back(node);
    // Goes on below boards and faces alike, because a board may carry buttons, and a button's own
    // pictures are gathered too.
    for (const auto& child : node->getChildren()) collectFaces(child.get(), faces);
}

struct DialogOpener {
    const char* name;
    std::function<void(GameScene*)> open;
};

class CoinLabelOverADialog : public GameFixture, public ::testing::WithParamInterface<DialogOpener> {};

// Coins change while a dialog is up (a won level's reward, a skip, a bought removal of
// the ads): the label flies above the dialog, so it must fly clear of all it shows.
TEST_P(CoinLabelOverADialog, NeverCrossesItsButtonsOrWords) {
    for (const bool chinese : {false, true}) {
        setChinese(chinese);
        GameScene* level = startFirstLevelAndCloseGuide();
        GetParam().open(level);
        stage.step();
        // Asks for the common base type, as the openers put up different dialogs.
        auto* dialog = shown<ModalLayer>();
        ASSERT_NE(dialog, nullptr);
        std::vector<const stage::Node*> faces;
        collectFaces(dialog, faces);
        // Guards against an empty pass: with no faces gathered, the loops below would have nothing
        // to compare and would succeed.
        ASSERT_GT(faces.size(), 2u);

        config().addScore(10);
        stage.step();
        stage::Node* surface =
            stage.findNode([](stage::Node* n) { return dynamic_cast<SurfaceLayer*>(n) != nullptr; });
        ASSERT_FALSE(surface->getChildren().empty());
        // Holds the label after the surface has dropped it, so that getParent() can still be
        // asked; a null parent ends the loop.
        const stage::Ref<stage::Node> label(surface->getChildren().back().get());
        // The cap of 120 frames ends the loop even if the label is never taken away.
        for (int frame = 0; label->getParent() && frame < 120; ++frame) {
            const stage::Rect flying = screenBox(label.get());
            // The boxes are worked out afresh in every frame, so a button that moves or pulses
            // during the flight is tested where it is then.
            for (const stage::Node* face : faces)
                ASSERT_FALSE(flying.intersectsRect(screenBox(face)))
                    << GetParam().name << (chinese ? " zh" : " en") << ", frame " << frame << ": over a "
                    << (dynamic_cast<const stage::Sprite*>(face)
                            ? static_cast<const stage::Sprite*>(face)->getSourceName()
                            : "button or label");
            stage.step();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    InALevel, CoinLabelOverADialog,
    ::testing::Values(DialogOpener{"Success", [](GameScene* l) { l->gameWin(nullptr, nullptr); }},
                      DialogOpener{"Failure", [](GameScene* l) { l->gameOver(nullptr, nullptr); }},
                      DialogOpener{"Guide",
                                   [](GameScene* l) { l->getPanelLayer()->menuGuideCallback(nullptr); }},
                      DialogOpener{"Store", [](GameScene* l) { l->getPanelLayer()->storeCallback(nullptr); }},
                      DialogOpener{"LackOfCoins",
                                   [](GameScene* l) {
                                       // Makes the skip unaffordable, which brings up the dialog;
                                       // the test's own 10 coins are added only after that.
                                       GameConfig::shareConfig()->setScore(0);
                                       l->getPanelLayer()->skipCallback(nullptr);
                                   }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
