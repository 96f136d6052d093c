// When the director says the next change is due: a host sleeps until then, so the
// forecast must never come after the change (a late frame) and, for a frame animation
// or a timer, should not come much before it (needless wakes).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "stage/actions/Actions.hpp"
#include "stage/core/TimeTolerance.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"
#include "stage/testkit/TestStage.hpp"

using namespace stage;

namespace {

// Look compares frames by address, so the pictures in these tests differ because each is made by
// its own call here, under its own name.
SpriteFrame* frameNamed(const std::string& name) {
    return SpriteFrame::createWithTexture(Texture::create(name, "", {8, 8}, false), {0, 0, 8, 8});
}

// What a player could see of the sprite.
struct Look {
    // Compared by address, not content, and not retained: a Look is for comparing two moments of
    // one test while the frames are still in use.
    const SpriteFrame* frame;
    bool visible;
    Vec2 at;
    bool operator==(const Look& o) const { return frame == o.frame && visible == o.visible && at == o.at; }
};

// One row of the suite: start is called with a sprite already on the running stage, before any
// step has passed for the new action or timer.
struct Case {
    const char* name;
    std::function<void(Sprite*)> start;
    double firstForecast;  // seconds, right after the first step
};

// The sprite joins a running scene before a case starts anything on it; the scene keeps it, and
// the fixture has only a plain pointer.
class Forecast : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        sprite = Sprite::createWithSpriteFrame(frameNamed("start"));
        scene->addChild(sprite);
        stage.run(scene);
    }
    [[nodiscard]] Look look() const {
        return {sprite->getDisplayFrame(), sprite->isVisible(), sprite->getPosition()};
    }

    testkit::TestStage stage;
    Sprite* sprite = nullptr;
};

// One loop lasts three times perFrame: at 0.3 s and 5 loops the action ends after 4.5 s, so the
// five-second test also runs on past its end.
Animate* threeFrames(float perFrame, int loops) {
    return Animate::create(
        Animation::createWithFrames({frameNamed("a"), frameNamed("b"), frameNamed("c")}, perFrame, loops));
}

TEST_P(Forecast, NoChangeComesBeforeItsForecastAndTheForecastIsNotEarlyByAFrame) {
    const Case& c = GetParam();
    Director& d = Director::shared();
    c.start(sprite);
    stage.step();  // the actions' first step (t = 0) and the timers' start
    EXPECT_NEAR(d.secondsUntilNextChange(), c.firstForecast, 1e-4);
    // Over five seconds of frames: every forecast holds until its time, and the
    // picture changes in the frame that reaches it.
    const double frame = testkit::TestStage::kFrame;
    // Counts the forecasts really tested. Without it, a director that answered 0 or kNeverDue
    // every time would skip every check and still pass.
    int checked = 0;
    for (double t = 0; t < 5; t += frame) {
        const double due = d.secondsUntilNextChange();
        // Zero promises a change at once and kNeverDue promises none, so there is no waiting time
        // to check; one frame passes and the director is asked again.
        if (due <= 0 || due >= kNeverDue) {
            stage.step();
            continue;
        }
        const Look before = look();
        double waited = 0;
        // Steps only while the next frame still ends before the due time. With a frame of 0.1 s
        // and a change due in 0.3 s, two frames must look the same and the third, run after this
        // loop, must differ. The 1e-6 lets a frame that lands on the due time, but for rounding,
        // count as reaching it.
        while (waited + frame < due - 1e-6) {
            stage.step();
            waited += frame;
            // These frames count towards the five seconds too; the for loop adds the one for the
            // step that makes the change.
            t += frame;
            ASSERT_TRUE(look() == before)
                << c.name << ": changed " << due - waited << " s before its forecast";
        }
        stage.step();
        EXPECT_FALSE(look() == before) << c.name << ": nothing changed in the frame the forecast named";
        ++checked;
    }
    EXPECT_GT(checked, 3) << c.name;
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Waiting, Forecast,
    ::testing::Values(
        Case{"frames_repeated", [](Sprite* s) { s->runAction(RepeatForever::create(threeFrames(0.25f, 1))); },
             0.25},
        Case{"frames_looped", [](Sprite* s) { s->runAction(threeFrames(0.3f, 5)); }, 0.3},
        Case{"blink_every_half_second",
             [](Sprite* s) { s->schedule([s](float) { s->setVisible(!s->isVisible()); }, "blink", 0.5f); },
             0.5},
        Case{"blink_after_a_delay",
             [](Sprite* s) { s->runAction(Sequence::create(DelayTime::create(0.5f), Blink::create(8, 4))); },
             0.5}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// Each cause is ended before the next one starts, so every 0 or kNeverDue can be put down to a
// single thing.
TEST(NextChange, WhatKeepsTheDirectorAwakeAndWhatLetsItSleep) {
    testkit::TestStage stage;
    Director& d = Director::shared();
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::createWithSpriteFrame(frameNamed("s"));
    scene->addChild(sprite);
    Layer* layer = Layer::create();
    scene->addChild(layer);
    stage.run(scene);
    EXPECT_GE(d.secondsUntilNextChange(), kNeverDue) << "a still scene";

    sprite->runAction(MoveBy::create(1, {10, 0}));
    EXPECT_EQ(d.secondsUntilNextChange(), 0) << "an action added: its first step is next";
    stage.step();
    EXPECT_EQ(d.secondsUntilNextChange(), 0) << "a move changes something every frame";
    // Paused while the move is unfinished, so the answer can come only from the pause and not from
    // an idle scene.
    d.pause();
    EXPECT_GE(d.secondsUntilNextChange(), kNeverDue) << "paused, nothing ticks";
    d.resume();
    stage.runFor(1.1f);
    EXPECT_GE(d.secondsUntilNextChange(), kNeverDue) << "the move is over";

    stage.touchDown(0, {100, 100});
    EXPECT_EQ(d.secondsUntilNextChange(), 0) << "a finger held: a level may count the time";
    stage.touchUp(0, {100, 100});
    EXPECT_GE(d.secondsUntilNextChange(), kNeverDue);

    layer->setAccelerometerEnabled(true);
    EXPECT_EQ(d.secondsUntilNextChange(), 0) << "the accelerometer is read every frame";
    // Must be off again before the timer part: a sensor read every frame would hold the forecast
    // at 0 and hide the timer's.
    layer->setAccelerometerEnabled(false);

    sprite->scheduleOnce([](float) {}, "later", 2.0f);
    EXPECT_EQ(d.secondsUntilNextChange(), 0) << "a new timer starts its clock on the next tick";
    stage.step();
    EXPECT_NEAR(d.secondsUntilNextChange(), 2.0, 1e-6);
    // The forecast counts down with the frames: 2.0 less the 0.5 s run leaves 1.5, with a wider
    // tolerance than before for the sum of many frame times.
    stage.runFor(0.5f);
    EXPECT_NEAR(d.secondsUntilNextChange(), 1.5, 1e-4);
}

}  // namespace
