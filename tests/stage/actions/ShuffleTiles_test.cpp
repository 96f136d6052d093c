// The tile-shuffle effect: a seeded, private shuffle that takes exactly its duration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "stage/actions/Actions.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"
#include "stage/scene/TileGrid.hpp"
#include "stage/testkit/TestStage.hpp"

using namespace stage;

namespace {

class Shuffle : public ::testing::Test {
  protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        // 300 x 150 in a 30 x 15 grid: tiles of 10 x 10.
        cloud = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(
            Texture::create("cloud", "", {300, 150}, false), {0, 0, 300, 150}));
        scene->addChild(cloud);
        stage.run(scene);
    }
    // runAction itself works out the shuffle, so the destinations can be read before any step.
    // Stopping the action afterwards frees the sprite for the next seed.
    std::vector<int> destinationsFor(unsigned seed) {
        ShuffleTiles* s = ShuffleTiles::create(2, {30, 15}, seed);
        cloud->runAction(s);
        std::vector<int> d = s->getDestinations();
        cloud->stopAllActions();
        return d;
    }

    testkit::TestStage stage;
    Sprite* cloud = nullptr;  // owned by the scene
};

TEST_F(Shuffle, TheSeedAloneDecidesTheShuffle) {
    const std::vector<int> a = destinationsFor(16);
    // Sorted, the 450 destinations must be 0 to 449. A tile used twice or left out would break
    // that.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(30 * 15);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity) << "every tile goes to exactly one place";
    EXPECT_NE(a, identity);
    EXPECT_EQ(destinationsFor(16), a);
    EXPECT_NE(destinationsFor(100), a);
}

TEST_F(Shuffle, LeavesTheGamesRandomSequenceAlone) {
    std::srand(7);
    const int first = std::rand();
    const int second = std::rand();
    // Seeding again replays the same sequence. One value is taken before the effect and one after
    // it, so a single rand or srand call inside the effect would make the last comparison fail.
    std::srand(7);
    EXPECT_EQ(std::rand(), first);
    cloud->runAction(ShuffleTiles::create(2, {60, 30}, 100));
    // Longer than the 2 s effect, so its start, its steps and its end are all covered.
    stage.runFor(2.5f);
    EXPECT_EQ(std::rand(), second);
}

TEST_F(Shuffle, TilesSlideToTheirPlacesOverExactlyTheDurationAndStay) {
    ShuffleTiles* shuffle = ShuffleTiles::create(2, {30, 15}, 16);
    cloud->runAction(shuffle);
    // An assertion, because the lines below use the grid. It must exist as soon as the action is
    // started.
    ASSERT_NE(cloud->getGrid(), nullptr);
    EXPECT_EQ(cloud->getGrid()->cols(), 30);
    EXPECT_EQ(cloud->getGrid()->rows(), 15);
    const std::vector<int> to = shuffle->getDestinations();
    // Tile (col, row) = index row * 30 + col, 10 x 10 each.
    auto expectOffsets = [&](float share) {
        // A stride of 37 checks 13 tiles spread over different columns and rows.
        for (int i = 0; i < 30 * 15; i += 37) {
            const int col = i % 30, row = i / 30;
            const int dest = to[static_cast<std::size_t>(i)];
            const Vec2 o = cloud->getGrid()->offset(col, row);
            // Tile 37 is column 7, row 1. With destination 95, column 5 and row 3, its full offset
            // would be (-20, 20), and half of that at share 0.5.
            EXPECT_NEAR(o.x, static_cast<float>(dest % 30 - col) * 10 * share, 1e-3) << "tile " << i;
            EXPECT_NEAR(o.y, static_cast<float>(dest / 30 - row) * 10 * share, 1e-3) << "tile " << i;
        }
    };
    // The first step only starts the clock, so nothing has moved. The four steps after it make 1 s
    // of 2, a share of one half.
    stage.step(0.25f);
    expectOffsets(0);
    stage.runFor(1, 0.25f);
    expectOffsets(0.5f);
    stage.runFor(0.75f, 0.25f);
    EXPECT_EQ(cloud->numberOfRunningActions(), 1u) << "1.75 s in";
    stage.step(0.25f);
    EXPECT_EQ(cloud->numberOfRunningActions(), 0u) << "2 s in";
    expectOffsets(1);
    stage.runFor(1, 0.25f);
    expectOffsets(1);
}

}  // namespace
