// Accelerometer samples, delivered through the director's dispatcher to the layers
// on a running scene that enabled the accelerometer.
#include "stage/input/AccelerometerDispatcher.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RunningSceneTest.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/Scene.hpp"

namespace {

using namespace stage;

// Keeps the samples it receives and then runs an optional hook, so a sample is already recorded
// when the hook switches the sensor off or removes the layer.
class TiltLayer : public Layer {
  public:
    bool init() override {
        setAccelerometerEnabled(true);  // in creation, as the tilting levels do
        return Layer::init();
    }
    ~TiltLayer() override {
        // The flag belongs to the test, which must keep it alive for as long as the layer may
        // still be destroyed.
        if (destroyed) *destroyed = true;
    }
    void didAccelerate(const Acceleration& a) override {
        samples.push_back(a);
        if (onSample) onSample(a);
    }
    std::vector<Acceleration> samples;
    std::function<void(const Acceleration&)> onSample;
    bool* destroyed = nullptr;
};

class Accelerometer : public RunningSceneTest {
  protected:
    static AccelerometerDispatcher& sensor() { return Director::shared().accelerometer(); }

    TiltLayer* add() {
        auto* layer = makeAutoreleased<TiltLayer>();
        scene_->addChild(layer);
        return layer;
    }
};

TEST_F(Accelerometer, SamplesReachEveryLayerUnchangedAlsoWhilePaused) {
    TiltLayer* level = add();
    TiltLayer* other = add();
    director().pause();
    // Steps one frame after pausing, so that the samples arrive with the pause in effect during a
    // frame and not merely requested.
    director().step(1.0f / 60);
    const Acceleration faceDown{0.02, -0.01, 1.0};
    sensor().deliver(faceDown);
    sensor().deliver({1.3, 0, -0.2});  // a shake
    ASSERT_EQ(level->samples.size(), 2u);
    // Exact comparison of doubles is intended: the values are passed through, not computed, so no
    // rounding is allowed for.
    EXPECT_EQ(level->samples[0].z, 1.0);
    EXPECT_EQ(level->samples[1].x, 1.3);
    EXPECT_EQ(other->samples.size(), 2u);
    EXPECT_EQ(sensor().last().x, 1.3);
}

TEST_F(Accelerometer, SwitchingOffInsideTheHandlerStopsTheSamples) {
    TiltLayer* level = add();
    int shakes = 0;
    level->onSample = [&](const Acceleration& a) {
        // Counts strong samples in a row, and one with x between -1 and 1 would start the count
        // again. The loop below alternates 1.5 and -1.5, so every sample counts: the fourth
        // switches the sensor off and the other six are not recorded.
        shakes = (a.x > 1 || a.x < -1) ? shakes + 1 : 0;
        if (shakes >= 4) level->setAccelerometerEnabled(false);  // the stone rolls; the sensor goes off
    };
    for (int i = 0; i < 10; ++i) sensor().deliver({i % 2 ? -1.5 : 1.5, 0, -0.5});
    EXPECT_EQ(level->samples.size(), 4u);
    level->setAccelerometerEnabled(false);  // again: harmless
    EXPECT_FALSE(sensor().isRegistered(level));
}

TEST_F(Accelerometer, LayerThatRemovesItselfStaysAliveUntilItReturns) {
    bool destroyed = false;
    TiltLayer* level = add();
    level->destroyed = &destroyed;
    TiltLayer* other = add();
    // Ends a frame so that the autorelease pool lets go of the layer. Otherwise the pool could
    // keep it alive and the test would prove nothing about the dispatcher.
    director().step(1.0f / 60);
    level->onSample = [&](const Acceleration&) {
        level->removeFromParent();
        EXPECT_FALSE(destroyed);
        // Writes to the layer after its removal, which is valid only because delivery still holds
        // it.
        level->setTag(1);
    };
    sensor().deliver({0, 0, -1});
    // The hold ends by the time deliver returns, and the layer behind the removed one still got
    // its sample.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(other->samples.size(), 1u);
}

}  // namespace
