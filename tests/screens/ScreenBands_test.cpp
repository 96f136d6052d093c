// The bands a window's shape leaves beside the picture carry on each screen's own
// backdrop as the player walks through the game: a sky above, the screen's ground
// under the line its ground starts at, never the frame colour of a screen without any.
#include <gtest/gtest.h>

#include <string>

#include "ScreensFixture.hpp"
#include "levels/framework/GameScene.hpp"
#include "levels/framework/LevelControler.hpp"
#include "stage/scene/Director.hpp"

namespace {

struct Seen {
    std::string screen;
    stage::Color4B above;
    stage::Color4B below;
    float split;
};

bool bluish(stage::Color4B c) {
    return c.b > c.r && c.b > 200;
}

class Bands : public ScreensFixture {
  protected:
    [[nodiscard]] Seen now() const {
        const stage::Director& d = stage::Director::shared();
        return {screen(), d.getBandColor(), d.getBandColorBelow(), d.getBandSplit()};
    }
};

TEST_F(Bands, EachScreenContinuesItsOwnSkyAndGround) {
    setLastLevel(3);
    launch();
    const Seen title = now();
    tapFrame("play-1.png");
    const Seen map = now();
    show(LevelControler::shareControler()->getSceneByTag(2));
    const Seen level = now();
    setLastLevel(26);
    show(LevelControler::shareControler()->getSceneByTag(26));
    const Seen ending = now();
    tapFrame("nextStation_1_en.png");
    const Seen closing = now();

    ASSERT_EQ(title.screen, "MainScene");
    ASSERT_EQ(map.screen, "LevelSelectScene");
    ASSERT_EQ(ending.screen, "GameSceneFinal");
    for (const Seen& s : {title, map, level, ending}) {
        EXPECT_FALSE(s.above == stage::Director::defaultBandColor()) << s.screen;
        EXPECT_FALSE(s.below == stage::Director::defaultBandColor()) << s.screen;
    }
    // Sky over the title and the road, a sunset over the ending; grass, soil and earth under them.
    EXPECT_TRUE(bluish(title.above));
    EXPECT_TRUE(bluish(level.above));
    EXPECT_GT(ending.above.r, ending.above.b);
    for (const Seen& s : {title, level, ending}) EXPECT_FALSE(bluish(s.below)) << s.screen;
    EXPECT_GT(level.below.r, level.below.g) << "the road world's earth";
    // The road world's ground begins at its road line, under the window's middle.
    EXPECT_FLOAT_EQ(level.split, -167.5f);
    // The ending's closing page stands on the rift valley's darker walls.
    EXPECT_TRUE(closing.above == ending.above);
    EXPECT_LT(closing.below.r, ending.below.r);
    // The map is a meadow from above: grass on every side.
    EXPECT_TRUE(map.above == map.below);
    EXPECT_GT(map.above.g, map.above.r);
}

// A dialog's veil darkens the whole window, bands and all, and lifts with it.
TEST_F(Bands, ADialogsVeilDarkensThemAndLiftsWithIt) {
    setLastLevel(3);
    show(LevelControler::shareControler()->getSceneByTag(2));
    const Seen bare = now();
    auto* level = dynamic_cast<GameScene*>(screenLayer());
    ASSERT_NE(level, nullptr);
    level->showMenu();
    stage.step();
    const Seen veiled = now();
    // Black at alpha 200 over it leaves 55 of 255.
    EXPECT_NEAR(veiled.above.b, bare.above.b * 55 / 255.0, 1);
    EXPECT_NEAR(veiled.below.r, bare.below.r * 55 / 255.0, 1);
    level->hideMenu();
    stage.step();
    EXPECT_TRUE(now().above == bare.above);
    EXPECT_TRUE(now().below == bare.below);
}

}  // namespace
