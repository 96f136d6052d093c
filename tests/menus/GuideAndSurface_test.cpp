// The guide dialog and its opener codes; the coin surface's flying labels.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.hpp"
#include "app/Utils.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/SurfaceLayer.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/Scene.hpp"

namespace {

// A screen that opens the guide over itself, for openers whose screens come later.
class GuideOpenerHost : public stage::Layer, public GuideHost {
  public:
    static GuideOpenerHost* create() { return stage::makeAutoreleased<GuideOpenerHost>(); }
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
    for (const Case c :
         {Case{1, true}, Case{3, true}, Case{4, true}, Case{5, true}, Case{0, false}, Case{6, false}}) {
        stage::Scene* scene = stage::Scene::create();
        GuideOpenerHost* host = GuideOpenerHost::create();
        scene->addChild(host);
        GuideLayer* guide = GuideLayer::create();
        guide->setOpenerCode(static_cast<GuideOpener>(c.code));
        host->addChild(guide, 101);
        stage.run(scene);
        const int clicks = played("common_click.mp3");
        tapAt(-280, -250);
        EXPECT_EQ(host->removed, c.closes ? 1 : 0) << c.code;
        EXPECT_EQ(played("common_click.mp3"), clicks + 1) << c.code;
    }
}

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
        const std::string caption = Utils::getString("Guide", "guideWord1");
        ASSERT_FALSE(caption.empty());
        EXPECT_TRUE(stage.renderer().hasText(caption)) << chinese;
    }
    stage::Node* back = stage.findSprite("back-1.png")->getParent();
    runFor(5.9f);
    EXPECT_FLOAT_EQ(back->getScale(), 1.0f);
    runFor(0.5f);
    EXPECT_GT(back->getScale(), 1.0f);
}

// --- the coin surface -----------------------------------------------------------------------

class CoinSurface : public GameFixture {
  protected:
    void SetUp() override { startLevel(0); }
    [[nodiscard]] std::vector<std::string> flying() {
        std::vector<std::string> texts;
        stage::Node* surface =
            stage.findNode([](stage::Node* n) { return dynamic_cast<SurfaceLayer*>(n) != nullptr; });
        for (const auto& child : surface->getChildren())
            if (const auto* label = dynamic_cast<const stage::Label*>(child.get()))
                texts.push_back(label->getString());
        return texts;
    }
    [[nodiscard]] std::string coinCount() const { return panel()->getScore()->getString(); }
};

TEST_F(CoinSurface, EachChangeFliesAsOneLabelSummedPerFrame) {
    struct Case {
        std::vector<int> changes;  // within one frame
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{5}, {"+5"}},
        {{-100}, {"-100"}},
        {{5, 10}, {"+15"}},
        {{0}, {}},
    };
    for (const Case& c : cases) {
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
    EXPECT_EQ(coinCount(), "150");
    runFor(2 * stage::testkit::TestStage::kFrame);
    EXPECT_EQ(coinCount(), "155");
    EXPECT_TRUE(flying().empty());
}

TEST_F(CoinSurface, AChangeWhileALabelFliesStartsASecondLabel) {
    config().addScore(5);
    stage.step();
    runFor(0.5f);
    config().addScore(-40);
    stage.step();
    EXPECT_EQ(flying(), (std::vector<std::string>{"+5", "-40"}));
}

TEST_F(CoinSurface, TheLabelStartsHugeAtTheBottomRightAndLandsOnTheCoins) {
    config().addScore(10);
    stage.step();
    stage::Node* surface =
        stage.findNode([](stage::Node* n) { return dynamic_cast<SurfaceLayer*>(n) != nullptr; });
    auto* label = static_cast<stage::Label*>(surface->getChildren().back().get());
    EXPECT_GT(label->getScale(), 7.5f);
    EXPECT_GT(label->getPositionX(), at(600, 0).x);
    runFor(1);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    EXPECT_EQ(label->getPosition(), at(-387, 262));
}

}  // namespace
