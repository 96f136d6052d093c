// Timers and per-frame updates, on a manual clock.
#include <gtest/gtest.h>

#include "stage/scene/Director.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/testkit/TestStage.hpp"

using namespace stage;

namespace {

// Notes what the scheduler calls on it. One-shot firings are kept as frame numbers, so tests can
// measure a delay in frames, while the repeating timer and the update are only counted.
class TimerLayer : public Layer {
  public:
    static TimerLayer* make() { return makeAutoreleased<TimerLayer>(); }
    void stoneFall(float) { fired.push_back(Director::shared().frameCount()); }
    void tickTwice(float) { ++intervals; }
    void update(float) override {
        ++updates;
        if (stopInUpdate) {
            unscheduleUpdate();
            ++afterUnschedule;  // the current call runs to its end
        }
    }
    std::vector<std::uint64_t> fired;
    int intervals = 0;
    int updates = 0;
    int afterUnschedule = 0;
    bool stopInUpdate = false;
};

class SchedulerTest : public ::testing::Test {
  protected:
    // The scene runs before each test body, so the layer is already on the stage and its timers
    // advance with every step.
    void SetUp() override {
        scene = Scene::create();
        layer = TimerLayer::make();
        scene->addChild(layer);
        stage.run(scene);
    }
    // Frames until the timer fired, counted from the frame that scheduled it.
    int framesUntilFired(int maxFrames = 200) {
        // Counts from the frame current at the call and gives -1 if nothing fires within the
        // limit. The list of firings must be empty at the call: with an old entry in it the loop
        // takes no step and that entry is measured.
        const auto start = Director::shared().frameCount();
        for (int i = 0; i < maxFrames && layer->fired.empty(); ++i) stage.step();
        return layer->fired.empty() ? -1 : static_cast<int>(layer->fired.front() - start);
    }

    // Declared first and therefore destroyed last, after the layer reference below has been
    // released.
    testkit::TestStage stage;
    Scene* scene = nullptr;
    Ref<TimerLayer> layer;
};

TEST_F(SchedulerTest, OneShotFiresWhenTheGameTimeReachesTheDelay) {
    layer->scheduleOnce(&TimerLayer::stoneFall, 0.8f);
    // The first tick starts the clock; 48 more ticks of 1/60 s make 0.8 s.
    EXPECT_EQ(framesUntilFired(), 48);
}

TEST_F(SchedulerTest, DelayZeroFiresOnTheNextTickNeverInsideTheCall) {
    layer->scheduleOnce(&TimerLayer::stoneFall, 0);
    EXPECT_TRUE(layer->fired.empty());
    stage.step();
    EXPECT_EQ(layer->fired.size(), 1u);
}

// The expected frame count runs from the first scheduling call, not from the second.
struct ResheduleCase {
    const char* name;
    float first;
    float again;
    float againAfter;  // seconds after the first call
    int expectedFrames;
};

class SchedulerPending : public SchedulerTest, public ::testing::WithParamInterface<ResheduleCase> {};

TEST_P(SchedulerPending, SchedulingAPendingSelectorAgainChangesNothing) {
    const auto& c = GetParam();
    layer->scheduleOnce(&TimerLayer::stoneFall, c.first);
    stage.runFor(c.againAfter);
    layer->scheduleOnce(&TimerLayer::stoneFall, c.again);
    const int rest = framesUntilFired();
    // Adds the frames run before the second call to those after it. For "not restarted" that is 30
    // + 18 = 48, and for "not postponed" 12 + 18 = 30.
    EXPECT_EQ(static_cast<int>(c.againAfter * 60 + 0.5f) + rest, c.expectedFrames) << c.name;
    // Long enough to catch a second timer. In the 2.0 s case it would be due 2.2 s after the
    // start, and this wait runs until 2.5 s.
    stage.runFor(2);
    EXPECT_EQ(layer->fired.size(), 1u) << c.name << ": fired once";
}

INSTANTIATE_TEST_SUITE_P(Cases, SchedulerPending,
                         ::testing::Values(ResheduleCase{"not restarted", 0.8f, 0.8f, 0.5f, 48},
                                           ResheduleCase{"not postponed", 0.5f, 2.0f, 0.2f, 30},
                                           ResheduleCase{"not brought forward", 0.8f, 0.0f, 0.1f, 48}));

TEST_F(SchedulerTest, AfterFiringTheSameSelectorStartsANewTimer) {
    layer->scheduleOnce(&TimerLayer::stoneFall, 0.1f);
    stage.runFor(0.5f);
    ASSERT_EQ(layer->fired.size(), 1u);
    layer->scheduleOnce(&TimerLayer::stoneFall, 0.1f);
    stage.runFor(0.5f);
    EXPECT_EQ(layer->fired.size(), 2u);
}

TEST_F(SchedulerTest, UnscheduleCancelsAPendingCallAndIsHarmlessOtherwise) {
    // Nothing is pending yet, so this call must have no effect, neither now nor on the timer
    // scheduled next.
    layer->unschedule(&TimerLayer::stoneFall);
    layer->scheduleOnce(&TimerLayer::stoneFall, 0.3f);
    stage.runFor(0.1f);
    layer->unschedule(&TimerLayer::stoneFall);
    stage.runFor(1);
    EXPECT_TRUE(layer->fired.empty());
}

TEST_F(SchedulerTest, UnschedulingTheUpdateInsideTheUpdateLetsTheCallFinish) {
    layer->stopInUpdate = true;
    layer->scheduleUpdate();
    // Some 30 frames pass, yet one update is expected: the update stops itself in its first call.
    stage.runFor(0.5f);
    EXPECT_EQ(layer->updates, 1);
    EXPECT_EQ(layer->afterUnschedule, 1);
}

TEST_F(SchedulerTest, UnscheduleAllIncludesTheUpdate) {
    layer->scheduleUpdate();
    layer->schedule(&TimerLayer::tickTwice, 0.1f);
    layer->scheduleOnce(&TimerLayer::stoneFall, 0.1f);
    // One frame lets the update run and starts the timers, but stays well short of their 0.1 s.
    stage.step();
    layer->unscheduleAllSelectors();
    // Read after the unscheduling, because the update has already run by then. The test asks for
    // no further calls, not for none at all.
    const int updates = layer->updates;
    stage.runFor(1);
    EXPECT_EQ(layer->updates, updates);
    EXPECT_EQ(layer->intervals, 0);
    EXPECT_TRUE(layer->fired.empty());
}

TEST_F(SchedulerTest, TimersOfANodeOffTheStageWaitUntilItEnters) {
    Ref<TimerLayer> offstage = TimerLayer::make();
    offstage->scheduleOnce(&TimerLayer::stoneFall, 0.1f);
    offstage->scheduleUpdate();
    // Ten times the delay passes off the stage. If that time counted, the timer would have fired
    // by now.
    stage.runFor(1);
    EXPECT_TRUE(offstage->fired.empty());
    EXPECT_EQ(offstage->updates, 0);
    scene->addChild(offstage);
    stage.runFor(0.5f);
    EXPECT_EQ(offstage->fired.size(), 1u);
    EXPECT_GT(offstage->updates, 0);
}

TEST_F(SchedulerTest, ARepeatingTimerEndsWhenItsSceneIsReplaced) {
    layer->schedule(&TimerLayer::tickTwice, 0.5f);
    stage.runFor(0.6f);
    EXPECT_EQ(layer->intervals, 1);
    stage.run(Scene::create());
    // Four more intervals' worth of time. The fixture's reference keeps the replaced layer alive,
    // so its count can still be read.
    stage.runFor(2);
    EXPECT_EQ(layer->intervals, 1);
}

TEST_F(SchedulerTest, NamedFunctionTimersBehaveLikeSelectors) {
    int calls = 0;
    layer->scheduleOnce([&](float) { ++calls; }, "drop", 0.2f);
    layer->scheduleOnce([&](float) { calls += 100; }, "drop", 0.0f);  // pending: ignored
    stage.runFor(1);
    // The total tells the outcomes apart: 1 means the second call was ignored, 100 that it
    // replaced the first, and 101 that both ran.
    EXPECT_EQ(calls, 1);
}

}  // namespace
