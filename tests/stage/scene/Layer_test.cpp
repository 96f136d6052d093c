// Layers on a running scene: colour layers, touch registration ending at leaving,
// and the keypad and accelerometer flags that follow the layer on and off the stage.
#include "stage/scene/Layer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "RunningSceneTest.hpp"
#include "stage/input/AccelerometerDispatcher.hpp"
#include "stage/input/TouchDispatcher.hpp"
#include "stage/platform/RecordingRenderer.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/LayerColor.hpp"
#include "stage/scene/Scene.hpp"

namespace {

using namespace stage;

// Adds nothing to RunningSceneTest, which supplies scene_ and director(), but gives these tests a
// suite name of their own.
class LayerTest : public RunningSceneTest {};

// --- colour layers ---------------------------------------------------------------------

struct ColorCase {
    const char* title;
    // A function and not a finished layer, because the table is built before any test starts,
    // while the default size has to come from the window of the test's own director.
    std::function<LayerColor*()> make;
    // Corners run from bottom left to bottom right, top right and top left, in design units with y
    // upwards.
    Quad expectedQuad;
    Color4B expectedColor;
};

void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << c.title;
}

class ColorLayer : public LayerTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColorLayer, DrawsOneSolidQuad) {
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    scene_->addChild(GetParam().make());
    director().step(1.0f / 60);
    // An assertion that ends the test, since the next line reads calls()[0]. It also shows that
    // the empty scene adds no draw calls of its own.
    ASSERT_EQ(renderer.calls().size(), 1u);
    const auto& call = renderer.calls()[0];
    EXPECT_EQ(call.kind, RecordingRenderer::Call::Kind::Solid);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(call.quad.corners[i], GetParam().expectedQuad.corners[i]) << i;
    EXPECT_EQ(call.color, GetParam().expectedColor);
    // The renderer is a local of this test, so the director must let go of the pointer before it
    // is destroyed.
    director().setRenderer(nullptr);
}

// A 200 x 100 layer placed at (50, 60) must reach to (250, 160), which shows that its position is
// its bottom-left corner and not its centre.
const ColorCase kColorCases[] = {
    {"CoversTheWindowByDefault",
     [] {
         return LayerColor::create({0, 0, 0, 200});
     },
     {{{0, 0}, {1340, 0}, {1340, 640}, {0, 640}}},
     {0, 0, 0, 200}},
    {"SizedAndPlacedByItsOrigin",
     [] {
         LayerColor* l = LayerColor::create({255, 0, 0, 255}, 200, 100);
         l->setPosition({50, 60});
         return l;
     },
     {{{50, 60}, {250, 60}, {250, 160}, {50, 160}}},
     {255, 0, 0, 255}},
    {"OpacityReplacesTheAlpha",
     [] {
         LayerColor* l = LayerColor::create({10, 20, 30, 200});
         // The expected alpha is 100, the opacity itself. Multiplying it with the colour's own 200
         // would give about 78.
         l->setOpacity(100);
         return l;
     },
     {{{0, 0}, {1340, 0}, {1340, 640}, {0, 640}}},
     {10, 20, 30, 100}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ColorLayer, ::testing::ValuesIn(kColorCases),
                         [](const auto& c) { return std::string(c.param.title); });

class TapCounter : public Layer {
  public:
    // Returning true claims the touch; the count goes up first, so it shows every touch that was
    // offered to the layer.
    bool touchBegan(Touch*) override {
        ++taps;
        return true;
    }
    int taps = 0;
};

TEST_F(LayerTest, ColorLayerLetsTouchesThrough) {
    auto* level = makeAutoreleased<TapCounter>();
    scene_->addChild(level);
    level->registerSingleTouch(0, false);
    LayerColor* dim = LayerColor::create({0, 0, 0, 200});
    // The dimming layer lies above the level and covers the whole window, so the touch at (100,
    // 100) falls on both. The level still gets it because a colour layer does not register for
    // touches by itself.
    scene_->addChild(dim, 5);
    director().touchDispatcher().began({{1, {100, 100}}});
    EXPECT_EQ(level->taps, 1);
    // A layer is both a single-touch and a multi-touch delegate, so the cast says which of the two
    // registrations is asked about.
    EXPECT_FALSE(director().touchDispatcher().isRegistered(static_cast<SingleTouchDelegate*>(dim)));
}

// Both kinds of registration must end when the layer leaves, or the dispatcher would go on calling
// a layer that is off the stage and may soon be freed.
TEST_F(LayerTest, LeavingTheStageEndsTouchRegistration) {
    auto* level = makeAutoreleased<TapCounter>();
    scene_->addChild(level);
    level->registerSingleTouch(0, false);
    level->registerMultiTouch(0);
    // Removal drops the parent's reference, and this one keeps the layer alive for the checks that
    // follow.
    const Ref<TapCounter> keep(level);
    level->removeFromParent();
    TouchDispatcher& touches = director().touchDispatcher();
    EXPECT_FALSE(touches.isRegistered(static_cast<SingleTouchDelegate*>(level)));
    EXPECT_FALSE(touches.isRegistered(static_cast<MultiTouchDelegate*>(level)));
    touches.began({{1, {100, 100}}});
    EXPECT_EQ(level->taps, 0);
}

// --- keypad and accelerometer flags ----------------------------------------------------------

// A layer that counts what it receives. Its own init skips Layer::init, as the
// title and level-selection screens do, and sets the flag there.
class Listener : public Layer {
  public:
    // Receives the argument given to makeAutoreleased. An empty function means the flag stays off,
    // and it is tested first because calling an empty std::function throws.
    bool init(std::function<void(Layer*)> enable) {
        if (enable) enable(this);
        return true;
    }
    void keyBackClicked() override { ++received; }
    void didAccelerate(const Acceleration&) override { ++received; }
    // One counter serves both devices, so the same test bodies can run for the keypad and the
    // accelerometer.
    int received = 0;
};

// What the DeviceFlag tests need to know about a device. isOn asks the layer for its flag and
// isRegistered asks the dispatcher, because the two differ while a layer is off the stage.
struct Device {
    const char* title;
    std::function<void(Layer*, bool)> set;
    std::function<bool(Layer*)> isOn;
    std::function<bool(Layer*)> isRegistered;
    std::function<void()> deliver;
};

void PrintTo(const Device& d, std::ostream* os) {
    *os << d.title;
}

class DeviceFlag : public LayerTest, public ::testing::WithParamInterface<Device> {
  protected:
    // With true, the flag is set inside init, before the layer has a parent. With false, the layer
    // starts with the flag off.
    Listener* listener(bool enabledInInit) {
        const auto set = GetParam().set;
        return makeAutoreleased<Listener>(enabledInInit
                                              ? std::function<void(Layer*)>([set](Layer* l) { set(l, true); })
                                              : std::function<void(Layer*)>());
    }
    bool registered(Layer* l) const { return GetParam().isRegistered(l); }
    void deliver() const { GetParam().deliver(); }
};

// Follows one layer through entering, leaving and entering again. The flag lasts throughout, while
// the registration exists only on the stage, so of the four deliveries only the second and the
// fourth are counted.
TEST_P(DeviceFlag, SetBeforeEnteringTakesEffectAtEnteringAndIsDroppedAtLeaving) {
    Listener* layer = listener(true);
    const Ref<Listener> keep(layer);
    EXPECT_FALSE(registered(layer));
    deliver();
    EXPECT_EQ(layer->received, 0);

    scene_->addChild(layer);
    EXPECT_TRUE(registered(layer));
    deliver();
    EXPECT_EQ(layer->received, 1);

    layer->removeFromParent();
    EXPECT_FALSE(registered(layer));
    EXPECT_TRUE(GetParam().isOn(layer)) << "the flag is remembered";
    deliver();
    EXPECT_EQ(layer->received, 1);

    // The flag is not set again here, so the delivery below can only arrive because entering reads
    // the remembered flag.
    scene_->addChild(layer);
    deliver();
    EXPECT_EQ(layer->received, 2);
}

TEST_P(DeviceFlag, SetOnTheStageActsAtOnce) {
    Listener* layer = listener(false);
    scene_->addChild(layer);
    GetParam().set(layer, true);
    EXPECT_TRUE(registered(layer));
    GetParam().set(layer, false);
    EXPECT_FALSE(registered(layer));
    deliver();
    EXPECT_EQ(layer->received, 0);
}

TEST_P(DeviceFlag, DisablingWhenOffIsHarmless) {
    // A second, enabled layer is on the stage so that the test would notice if disabling one layer
    // removed another's registration.
    Listener* other = listener(true);
    scene_->addChild(other);
    Listener* off = listener(false);
    GetParam().set(off, false);  // off the stage
    scene_->addChild(off);
    GetParam().set(off, false);  // on the stage, never enabled
    GetParam().set(off, false);
    EXPECT_FALSE(registered(off));
    EXPECT_TRUE(registered(other));
    deliver();
    EXPECT_EQ(other->received, 1);
    EXPECT_EQ(off->received, 0);
}

// Both layers want the same device. The old scene's layer must be dropped and the new one
// registered within a single step, so the one delivery afterwards goes to the second layer alone.
TEST_P(DeviceFlag, ReplacedSceneLetsGoBeforeTheNextOneTakesOver) {
    Listener* first = listener(true);
    scene_->addChild(first);
    const Ref<Listener> keepFirst(first);
    Scene* next = Scene::create();
    Listener* second = listener(true);
    next->addChild(second);
    director().replaceScene(next);
    director().step(1.0f / 60);
    EXPECT_FALSE(registered(first));
    EXPECT_TRUE(registered(second));
    deliver();
    EXPECT_EQ(first->received, 0);
    EXPECT_EQ(second->received, 1);
}

// Each function looks up Director::shared() when it is called and not when the table is built, so
// it reaches the director of the running test.
const Device kDevices[] = {
    {"Keypad", [](Layer* l, bool on) { l->setKeypadEnabled(on); },
     [](Layer* l) { return l->isKeypadEnabled(); },
     [](Layer* l) { return Director::shared().keypadDispatcher().isRegistered(l); },
     [] { Director::shared().keypadDispatcher().backClicked(); }},
    {"Accelerometer", [](Layer* l, bool on) { l->setAccelerometerEnabled(on); },
     [](Layer* l) { return l->isAccelerometerEnabled(); },
     [](Layer* l) { return Director::shared().accelerometer().isRegistered(l); },
     [] {
         // The values do not matter here, since Listener ignores the reading and only counts it.
         Director::shared().accelerometer().deliver({0.1, 0.2, -1});
     }},
};

INSTANTIATE_TEST_SUITE_P(Devices, DeviceFlag, ::testing::ValuesIn(kDevices),
                         [](const auto& c) { return std::string(c.param.title); });

}  // namespace
