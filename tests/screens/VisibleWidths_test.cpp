// Every screen and dialog at the narrowest and the widest visible width the game
// keeps: every button and text a player can see lies inside the window, whatever
// it is, so nothing is cut at a 16:9 phone or a 2.25:1 one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ScreensFixture.hpp"
#include "levels/framework/GameScene.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/AboutScene.hpp"
#include "menus/LevelSelectScene.hpp"
#include "menus/MainScene.hpp"
#include "menus/StartShowScene.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/menu/MenuItem.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Label.hpp"

namespace {

struct Screen {
    std::string name;
    std::function<stage::Scene*()> make;
    // What the player does on it before looking (opens a dialog); may be empty.
    std::function<void()> open;
};

stage::Scene* levelScene(int tag) {
    return LevelControler::shareControler()->getSceneByTag(tag);
}

// The node's box in window units.
stage::Rect worldBox(const stage::Node& node) {
    const stage::Size s = node.getContentSize();
    const stage::Vec2 corners[] = {node.convertToWorldSpace({0, 0}), node.convertToWorldSpace({s.width, 0}),
                                   node.convertToWorldSpace({s.width, s.height}),
                                   node.convertToWorldSpace({0, s.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const stage::Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

// Every shown menu item and label whose box leaves the window, described.
void collectOutside(const stage::Node& node, stage::Size win, std::vector<std::string>& out) {
    if (!node.isVisible()) return;
    const auto* label = dynamic_cast<const stage::Label*>(&node);
    const bool counted =
        (label && !label->getString().empty()) || dynamic_cast<const stage::MenuItem*>(&node);
    if (counted && node.getOpacity() > 0) {
        const stage::Rect box = worldBox(node);
        // Half a unit for the art's rounding at the edge.
        constexpr float kSlack = 0.5f;
        if (box.size.width > 0 &&
            (box.getMinX() < -kSlack || box.getMinY() < -kSlack || box.getMaxX() > win.width + kSlack ||
             box.getMaxY() > win.height + kSlack)) {
            std::ostringstream s;
            s << stage::className(node) << (label ? " \"" + label->getString() + "\"" : std::string())
              << " at (" << box.getMinX() << ", " << box.getMinY() << ")-(" << box.getMaxX() << ", "
              << box.getMaxY() << ")";
            out.push_back(s.str());
        }
    }
    for (const auto& child : node.getChildren()) collectOutside(*child, win, out);
}

struct WidthCase {
    bool chinese;
    float width;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << (c.chinese ? "Chinese, " : "English, ") << c.width << " wide";
}

std::string caseName(const ::testing::TestParamInfo<WidthCase>& c) {
    return std::string(c.param.chinese ? "Chinese" : "English") +
           (c.param.width < GameApp::kWidestWidth ? "AtTheNarrowest" : "AtTheWidest");
}

class VisibleWidths : public ScreensFixture, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(VisibleWidths, EveryButtonAndTextOfEveryScreenIsInsideTheWindow) {
    setChinese(GetParam().chinese);
    launch();
    // A window of exactly this width at 640 pixels high: every screen made from now on
    // is laid out for it.
    stage::Director::shared().setFrameSize({GetParam().width, 640});
    const auto level = [this] { return screenAs<GameScene>(); };
    std::vector<Screen> screens = {
        {"title", &MainScene::scene, nullptr},
        {"title with the store", &MainScene::scene, [this] { tapFrame("shopping-1.png"); }},
        {"level map", &LevelSelectScene::scene, nullptr},
        {"about", &AboutScene::scene, nullptr},
        {"start show", &StartShowScene::scene, nullptr},
        {"level 1 with its panel", [] { return levelScene(1); }, nullptr},
        {"level 1 paused", [] { return levelScene(1); }, [&] { level()->showMenu(); }},
        {"level 1 won", [] { return levelScene(1); }, [&] { level()->gameWin(nullptr, nullptr); }},
        {"level 1 lost", [] { return levelScene(1); }, [&] { level()->gameOver(nullptr, nullptr); }},
        {"the ending", [] { return levelScene(26); }, nullptr},
    };
    // Every level's own pictures, title card and hint notes next to the panel.
    for (int tag = 2; tag <= 25; ++tag)
        screens.push_back({"level " + std::to_string(tag), [tag] { return levelScene(tag); }, nullptr});
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        show(s.make());
        stage.runFor(1.5f);  // title cards and buttons have come in
        if (s.open) {
            s.open();
            stage.runFor(1.5f);
        }
        const stage::Size win = stage::Director::shared().getWinSize();
        ASSERT_NEAR(win.width, GetParam().width, 0.01f);
        std::vector<std::string> outside;
        collectOutside(*stage::Director::shared().getRunningScene(), win, outside);
        EXPECT_EQ(outside, std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, VisibleWidths,
                         ::testing::Values(WidthCase{false, GameApp::kNarrowestWidth},
                                           WidthCase{false, GameApp::kWidestWidth},
                                           WidthCase{true, GameApp::kNarrowestWidth},
                                           WidthCase{true, GameApp::kWidestWidth}),
                         caseName);

}  // namespace
