// The menu music: it starts only when nothing plays, runs on unbroken between the
// title screen, the level map and the about screen, and comes back after a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreensFixture.hpp"
#include "levels/framework/GameScene.hpp"
#include "levels/framework/LevelControler.hpp"

namespace {

class MenuMusic : public ScreensFixture {
  protected:
    int starts(const std::string& file) {
        const auto& started = stage.audio().started();
        return static_cast<int>(std::count(started.begin(), started.end(), file));
    }
};

TEST_F(MenuMusic, PlaysOnFromTheTitleScreenToTheMapAndTheAboutScreen) {
    launch();
    tapFrame("play-1.png");
    ASSERT_EQ(screen(), "LevelSelectScene");
    tapFrame("back-1.png");
    tapFrame("information-1.png");
    ASSERT_EQ(screen(), "AboutScene");
    tapFrame("back-1.png");
    ASSERT_EQ(screen(), "MainScene");
    EXPECT_EQ(starts("entireBG.mp3"), 1) << "never started again";
    EXPECT_TRUE(stage.audio().isMusicPlaying());
}

TEST_F(MenuMusic, StartsOnlyWhenNoMusicIsPlaying) {
    stage.audio().playMusic("other.mp3", true);
    launch();
    EXPECT_EQ(starts("entireBG.mp3"), 0);
    EXPECT_EQ(stage.audio().music(), "other.mp3");
}

TEST_F(MenuMusic, ComesBackAfterALevel) {
    launch();
    tapFrame("play-1.png");
    tapFrame("cloudStar1.png");
    ASSERT_EQ(screen(), "GameSceneDifferentLayer");
    EXPECT_EQ(stage.audio().music(), "level_BG.mp3");

    // Won: the car drives past the stone; the success dialog's level list leads back.
    tapFrame("back-1.png");  // the guide of the first level
    auto* level = screenAs<GameScene>();
    ASSERT_NE(level, nullptr);
    stage.tap(level->getCar()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 15));
    stage.step();
    tapFrame("level-list-1.png");
    ASSERT_EQ(screen(), "LevelSelectScene");
    EXPECT_EQ(stage.audio().music(), "entireBG.mp3");
    EXPECT_TRUE(stage.audio().isMusicPlaying());
    EXPECT_EQ(starts("entireBG.mp3"), 2);
    tapFrame("back-1.png");
    EXPECT_EQ(starts("entireBG.mp3"), 2);
}

}  // namespace
