// The levels where a finger holds the stone only until it falls (6 and 11): once the
// 0.8 s timer has dropped it, the same finger moving on does not lift it again. (In
// level 1 a move after the landing lifts it again: there the finger never loses it.)
#include <gtest/gtest.h>

#include "GameFixture.hpp"

namespace {

using stage::Vec2;

struct HoldCase {
    int level;
    bool liftsAgain;
};

class StoneHold : public GameFixture, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(StoneHold, AFingerStillDownAfterTheStoneFellLiftsItAgainOnlyWhereTheLevelSaysSo) {
    GameScene* level = GetParam().level == 1 ? startFirstLevelAndCloseGuide() : startLevel(GetParam().level);
    stage::Sprite* stone = level->getStone();
    const Vec2 home = stone->getPosition();
    Vec2 finger = home;
    stage.touchDown(0, finger);
    stage.step();
    for (int i = 0; i < 5; ++i) {
        finger.y += 20;
        stage.touchMove(0, finger);
        stage.step();
    }
    ASSERT_GT(stone->getPositionY(), home.y + 50) << "the finger lifts it";
    // The timer drops it, and it lands, while the finger stays down.
    ASSERT_TRUE(stage.runUntil(
        [&] { return stone->getPosition() == home && stone->numberOfRunningActions() == 0; }, 2));
    for (int i = 0; i < 5; ++i) {
        finger.y += 20;
        stage.touchMove(0, finger);
        stage.step();
    }
    EXPECT_EQ(stone->getPositionY() > home.y, GetParam().liftsAgain);
    stage.touchUp(0, finger);
}

INSTANTIATE_TEST_SUITE_P(Levels, StoneHold,
                         ::testing::Values(HoldCase{1, true}, HoldCase{6, false}, HoldCase{11, false}),
                         [](const ::testing::TestParamInfo<HoldCase>& c) {
                             return "Level" + std::to_string(c.param.level);
                         });

}  // namespace
