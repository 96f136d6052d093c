// Frame animations: durations and delay units, which frame shows when, the last frame
// staying, and missing frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stage/actions/Actions.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"
#include "stage/testkit/TestStage.hpp"

using namespace stage;

namespace {

// The rectangle covers the whole texture, so the frame's own size is w by h and a test can tell
// from a size which frame is meant.
SpriteFrame* frameOfSize(const std::string& name, float w, float h) {
    return SpriteFrame::createWithTexture(Texture::create(name, "", {w, h}, false), {0, 0, w, h});
}

// The duration is frames times unitsPerFrame times perUnit times loops, with zero loops counted as
// one. The total units cover a single loop.
struct DurationCase {
    const char* name;
    int frames;
    float unitsPerFrame, perUnit;
    int loops;
    // For car_drive, 2 frames of 0.35 units make 0.7 units; at 0.35 s each that is 0.245 s a loop,
    // and 60 loops take 14.7 s.
    float duration, totalUnits;
};

class AnimationDurations : public ::testing::TestWithParam<DurationCase> {
  protected:
    testkit::TestStage stage;
};

TEST_P(AnimationDurations, AreUnitsTimesDelayTimesLoops) {
    const DurationCase& c = GetParam();
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < c.frames; ++i) frames.push_back(frameOfSize("f" + std::to_string(i), 8, 8));
    // The call takes seconds per unit and loops before units per frame, unlike the struct's order.
    // Swapping the two floats leaves the duration unchanged, as it is a product. Only the total
    // units would show it: rain_from_files would give 2 x 0.2 = 0.4 instead of 2.
    Animation* animation = Animation::createWithFrames(frames, c.perUnit, c.loops, c.unitsPerFrame);
    EXPECT_NEAR(animation->getDuration(), c.duration, 1e-4) << c.name;
    EXPECT_NEAR(animation->getTotalDelayUnits(), c.totalUnits, 1e-6) << c.name;
    EXPECT_NEAR(Animate::create(animation)->getDuration(), c.duration, 1e-4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationDurations,
                         ::testing::Values(DurationCase{"car_drive", 2, 0.35f, 0.35f, 60, 14.7f, 0.7f},
                                           DurationCase{"rain_from_files", 2, 1, 0.2f, 4, 1.6f, 2},
                                           DurationCase{"bomb_from_files", 4, 1, 0.2f, 1, 0.8f, 4},
                                           DurationCase{"zero_loops_play_once", 2, 1, 0.25f, 0, 0.5f, 2}),
                         [](const ::testing::TestParamInfo<DurationCase>& p) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each case needs its own name.
                             return std::string(p.param.name);
                         });

// Puts one sprite in a running scene. Its start frame is in none of the tests' lists, so a change
// of frame can be seen from the first step on.
class Animating : public ::testing::Test {
  protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        sprite = Sprite::createWithSpriteFrame(frameOfSize("start", 5, 5));
        scene->addChild(sprite);
        stage.run(scene);
    }
    // Looks the frame up by pointer, so frames of equal size stay distinct. -1 means that the
    // sprite shows a frame from outside the list.
    [[nodiscard]] int shownIndex(const std::vector<SpriteFrame*>& frames) const {
        auto it = std::find(frames.begin(), frames.end(), sprite->getDisplayFrame());
        return it == frames.end() ? -1 : static_cast<int>(it - frames.begin());
    }

    testkit::TestStage stage;
    Sprite* sprite = nullptr;  // owned by the scene
};

// Units 1, 2, 1 at 0.25 s each, two loops: a 1 s loop, 2 s in all.
TEST_F(Animating, ShowsTheFrameWhoseUnitsCoverTheTimeAndKeepsTheLast) {
    const std::vector<SpriteFrame*> frames{frameOfSize("a", 10, 10), frameOfSize("b", 20, 30),
                                           frameOfSize("c", 40, 15)};
    Animation* animation = Animation::create();
    // Frames are added one by one because each has its own number of units, while createWithFrames
    // gives them all the same.
    animation->addSpriteFrame(frames[0], 1);
    animation->addSpriteFrame(frames[1], 2);
    animation->addSpriteFrame(frames[2], 1);
    animation->setDelayPerUnit(0.25f);
    animation->setLoops(2);
    sprite->runAction(Animate::create(animation));
    EXPECT_EQ(shownIndex(frames), -1) << "nothing changes inside runAction";

    std::vector<int> shown;
    bool sizeFollows = true;
    for (int i = 0; i < 20; ++i) {
        // Half a unit per step. The first step only starts the clock at 0, so step n shows the
        // time (n - 1) x 0.125 s: step 3 is at 0.25 s, where the second frame begins, and step 17
        // is at 2 s, the end.
        stage.step(0.125f);
        shown.push_back(shownIndex(frames));
        const Size want = sprite->getDisplayFrame()->getSize();
        // Collected over all steps, so that one step with a stale content size fails the test.
        sizeFollows = sizeFollows && sprite->getContentSize() == want;
    }
    const std::vector<int> expected{0, 0, 1, 1, 1, 1, 2, 2,  // first loop
                                    0, 0, 1, 1, 1, 1, 2, 2,  // second loop
                                    2, 2, 2, 2};             // over: the last frame stays
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(sizeFollows);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 15));
}

TEST_F(Animating, AMissingFrameKeepsTheCurrentOneAndLogsOnce) {
    SpriteFrame* first = frameOfSize("first", 10, 10);
    SpriteFrame* last = frameOfSize("last", 30, 30);
    // Two loops of three 0.25 s units. The gap comes up at 0.25 s and again at 1 s, and both times
    // the first frame stays up.
    sprite->runAction(Animate::create(Animation::createWithFrames({first, nullptr, last}, 0.25f, 2)));
    // Cleared after the action is started, so the count below covers only what the steps write.
    stage.clearLog();
    std::vector<SpriteFrame*> shown;
    for (int i = 0; i < 8; ++i) {
        stage.step(0.25f);
        shown.push_back(sprite->getDisplayFrame());
    }
    EXPECT_EQ(shown, (std::vector<SpriteFrame*>{first, first, last, first, first, last, last, last}));
    const auto& lines = stage.logLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("animate") != std::string::npos; }),
              1);
}

TEST_F(Animating, ANodeThatIsNoSpriteIsLeftAlone) {
    Node* plain = Node::create();
    // Hung under the sprite so that it belongs to the running scene.
    sprite->addChild(plain);
    plain->runAction(Animate::create(Animation::createWithFrames({frameOfSize("x", 4, 4)}, 0.1f, 1)));
    stage.runFor(0.5f);
    // The action still runs out its 0.1 s and leaves the node, even though it has nothing to show
    // on it.
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
    EXPECT_EQ(plain->getContentSize(), Size());
}

// A move that lasts as long as the animation ends with it, in the same frame.
TEST_F(Animating, AMoveAsLongAsTheAnimationEndsWithIt) {
    Animation* walk =
        Animation::createWithFrames({frameOfSize("w1", 8, 8), frameOfSize("w2", 8, 8)}, 0.25f, 3);
    // The move takes its length from the animation, 2 x 0.25 x 3 = 1.5 s, so both parts work with
    // the same float.
    sprite->runAction(Spawn::create(Animate::create(walk), MoveBy::create(walk->getDuration(), {300, 0})));
    // Twelve steps, of which the first only starts the clock: 1.375 s have passed and both parts
    // still run. The thirteenth step reaches 1.5 s.
    stage.runFor(1.5f, 0.125f);
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
    stage.step(0.125f);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_NEAR(sprite->getPositionX(), 300, 1e-3);
}

}  // namespace
