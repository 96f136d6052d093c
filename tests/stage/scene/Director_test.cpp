// The frame loop: deferred scene switches, pause, the animation loop and dt.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "stage/actions/Action.hpp"
#include "stage/core/AutoreleasePool.hpp"
#include "stage/input/KeypadDispatcher.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/testkit/TestStage.hpp"

using namespace stage;

namespace {

// A scene whose layer writes its life into a shared log and can count ticks.
class LogLayer : public Layer {
  public:
    // Builds a scene holding one LogLayer. The log, name and flag are set before addChild, so they
    // are in place by the time the layer enters and writes through log_. The caller's vector must
    // outlive the scene, because leaving and cleanup write to it as well.
    static Scene* scene(std::vector<std::string>* log, std::string name, bool withUpdate = false) {
        Scene* s = Scene::create();
        auto* l = makeAutoreleased<LogLayer>();
        l->log_ = log;
        l->name_ = std::move(name);
        l->withUpdate_ = withUpdate;
        s->addChild(l);
        return s;
    }
    // The base class enters first and the log line follows. onExit and cleanup run the other way
    // round, writing their line before the base class does its part.
    void onEnter() override {
        Layer::onEnter();
        log_->push_back(name_ + ".enter");
        // Ticks are asked for at entering, so a layer made with the flag counts nothing until its
        // scene runs.
        if (withUpdate_) scheduleUpdate();
    }
    void onExit() override {
        log_->push_back(name_ + ".exit");
        Layer::onExit();
    }
    void cleanup() override {
        log_->push_back(name_ + ".cleanup");
        Layer::cleanup();
    }
    // Keeps each dt in order as well as the last one, so a test can pick out one particular tick,
    // as DirectorDelta does with dts[2].
    void update(float dt) override {
        ++ticks;
        lastDt = dt;
        dts.push_back(dt);
    }
    void keyBackClicked() override { log_->push_back(name_ + ".back"); }

    int ticks = 0;
    // No frame yields a negative dt, while 0 is a real value for the first frame, so -1 marks a
    // layer that has not ticked yet.
    float lastDt = -1;
    std::vector<float> dts;

  private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
    bool withUpdate_ = false;
};

// The smallest interval action: counts its updates and remembers t.
class Probe : public ActionInterval {
  public:
    // The duration is set after construction through initWithDuration, which is why init() below
    // has nothing to do. The caller gets an autoreleased pointer and must hold it in a Ref to read
    // the counters after later frames.
    static Probe* make(float d) {
        auto* p = makeAutoreleased<Probe>();
        p->initWithDuration(d);
        return p;
    }
    bool init() { return true; }
    void update(float t) override {
        ++calls;
        lastT = t;
    }
    int calls = 0;
    float lastT = -1;
};

TEST(Director, ReplaceSceneIsDeferredAndTheOldSceneLeavesBeforeTheNewEnters) {
    std::vector<std::string> log;  // outlives the stage: leaving steps write to it
    testkit::TestStage stage;
    stage.run(LogLayer::scene(&log, "a"));
    // Drops the "a.enter" line, so the comparison below covers the switch alone.
    log.clear();
    Scene* b = LogLayer::scene(&log, "b");
    Director::shared().replaceScene(b);
    EXPECT_TRUE(log.empty()) << "nothing happens inside replaceScene";
    // The running scene must stay the old one until the next frame, since the code that calls
    // replaceScene may itself belong to that scene.
    EXPECT_NE(Director::shared().getRunningScene(), b);
    stage.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "a.cleanup", "b.enter"}));
    EXPECT_EQ(Director::shared().getRunningScene(), b);
}

// Scene b is replaced by c before any frame runs, so it logs neither an enter nor an exit. Its
// only line is the cleanup, and that comes after c has entered.
TEST(Director, TheLastReplaceBeforeTheSwitchWinsAndTheSkippedSceneNeverLeaves) {
    std::vector<std::string> log;  // outlives the stage: leaving steps write to it
    testkit::TestStage stage;
    stage.run(LogLayer::scene(&log, "a"));
    log.clear();
    Director::shared().replaceScene(LogLayer::scene(&log, "b"));
    Director::shared().replaceScene(LogLayer::scene(&log, "c"));
    stage.step();
    // The skipped scene is cleaned up when the frame lets go of it, so that what it
    // holds is freed too.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "a.cleanup", "c.enter", "b.cleanup"}));
}

// A pause menu that leads to another scene depends on this: the switch belongs to the frame itself
// and not to the updates that the pause holds back.
TEST(Director, ScenesSwitchWhileThePauseIsOn) {
    std::vector<std::string> log;  // outlives the stage: leaving steps write to it
    testkit::TestStage stage;
    stage.run(LogLayer::scene(&log, "level"));
    Director::shared().pause();
    Director::shared().replaceScene(LogLayer::scene(&log, "home"));
    stage.step();
    EXPECT_EQ(log.back(), "home.enter");
}

TEST(Director, PauseFreezesActionsAndUpdatesWhileInputAndDrawingGoOn) {
    std::vector<std::string> log;  // outlives the stage: leaving steps write to it
    testkit::TestStage stage;
    Scene* s = LogLayer::scene(&log, "level", true);
    // The cast holds because LogLayer::scene adds exactly one child, the LogLayer at index 0.
    auto* layer = static_cast<LogLayer*>(s->getChildren()[0].get());
    // Set before the scene runs. The flag takes effect when the layer enters, and the Back key
    // checked below needs it.
    layer->setKeypadEnabled(true);
    stage.run(s);
    // Ten seconds is far longer than the time the test runs, so the action cannot end by itself
    // and leave the counter standing still for the wrong reason. The Ref keeps the probe readable
    // throughout.
    Ref<Probe> probe = Probe::make(10);
    layer->runAction(probe);
    stage.runFor(0.5f);
    // Taken just before the pause, these are the numbers that must stand still while it lasts. The
    // frame count is the one that must move.
    const int ticks = layer->ticks, calls = probe->calls;
    const std::size_t frames = stage.renderer().frames();

    Director::shared().pause();
    stage.runFor(1);
    EXPECT_EQ(layer->ticks, ticks);
    EXPECT_EQ(probe->calls, calls);
    // One second is 60 steps of 1/60 s, and each of them still draws one frame.
    EXPECT_EQ(stage.renderer().frames(), frames + 60) << "drawing goes on";
    stage.press(testkit::Key::Back);
    EXPECT_EQ(log.back(), "level.back") << "keys still arrive";

    Director::shared().resume();
    stage.step();
    // Exactly one tick more, for the layer and the action alike: the 60 paused frames are not
    // caught up after resume.
    EXPECT_EQ(layer->ticks, ticks + 1);
    EXPECT_EQ(probe->calls, calls + 1);
}

// The pause is a flag and not a counter: two calls to pause are undone by a single resume, and
// resume on a director that is not paused changes nothing.
TEST(Director, PauseAndResumeAreIdempotent) {
    testkit::TestStage stage;
    Director& d = Director::shared();
    d.resume();
    EXPECT_FALSE(d.isPaused());
    d.pause();
    d.pause();
    EXPECT_TRUE(d.isPaused());
    d.resume();
    EXPECT_FALSE(d.isPaused());
}

// mainLoop measures dt from the platform clock.
struct DeltaCase {
    const char* name;
    double gap;         // seconds between the two frames
    bool pauseBetween;  // pause, wait, resume
    bool stopBetween;   // stopAnimation, wait, startAnimation
    // The dt in seconds that the third tick must receive.
    float expected;
};

class DirectorDelta : public ::testing::TestWithParam<DeltaCase> {};

// The same frames run in every case, with only the gap and what surrounds it changing. The first
// two ticks get dt 0 and 1/60, so dts[2] is the first tick that could contain the gap.
TEST_P(DirectorDelta, NeverIncludesPausedOrBackgroundTime) {
    const DeltaCase& c = GetParam();
    std::vector<std::string> log;  // outlives the stage: leaving steps write to it
    testkit::TestStage stage;
    Scene* s = LogLayer::scene(&log, "level", true);
    auto* layer = static_cast<LogLayer*>(s->getChildren()[0].get());
    Director& d = Director::shared();
    // The scene is started on the director directly, so that the first frame is the mainLoop call
    // below, with dt taken from the clock the test moves by hand.
    d.runWithScene(s);
    d.mainLoop();  // first frame: dt 0
    stage.platform().advance(1.0 / 60);
    d.mainLoop();
    ASSERT_NEAR(layer->lastDt, 1.0 / 60, 1e-6);
    if (c.pauseBetween) d.pause();
    if (c.stopBetween) d.stopAnimation();
    stage.platform().advance(c.gap);
    // In the plain cases this call already makes the third tick, with the gap as its dt. In the
    // other two the layer does not tick here, and the third tick comes from the last mainLoop.
    d.mainLoop();  // paused: draws only; stopped: nothing
    if (c.pauseBetween) d.resume();
    if (c.stopBetween) d.startAnimation();
    // The clock has not moved since the previous call. After a pause of 30 s the tick made here
    // must therefore get 0 and not 30, which shows that resume and startAnimation begin measuring
    // afresh.
    d.mainLoop();
    // The first tick after the gap.
    ASSERT_GE(layer->dts.size(), 3u);
    // Index 2 fits both paths: in the plain cases a fourth tick with dt 0 follows it, and in the
    // others it is the last one.
    EXPECT_NEAR(layer->dts[2], c.expected, 1e-6) << c.name;
}

// A gap of 0.02 s passes unchanged, while 3.0 s is cut to 0.2 s so that one slow frame cannot
// throw the game far ahead. The names hold spaces, so they serve as failure messages and not as
// test names.
INSTANTIATE_TEST_SUITE_P(Cases, DirectorDelta,
                         ::testing::Values(DeltaCase{"a normal frame", 0.02, false, false, 0.02f},
                                           DeltaCase{"a long hitch is clamped", 3.0, false, false, 0.2f},
                                           DeltaCase{"after a long pause", 30.0, true, false, 0.0f},
                                           DeltaCase{"after the background", 30.0, false, true, 0.0f}));

// Stopping and starting the loop is separate from pausing, so a game that was paused when it went
// to the background is still paused when it comes back.
TEST(Director, StopAnimationKeepsThePauseFlag) {
    testkit::TestStage stage;
    Director& d = Director::shared();
    d.pause();
    d.stopAnimation();
    d.startAnimation();
    EXPECT_TRUE(d.isPaused());
}

// The game sets its design resolution; the host sets the frame, before or after.
struct ResolutionCase {
    // Used as the GoogleTest name of the case, so it must be unique and made of letters, digits or
    // underscores.
    const char* title;
    // Left empty for the None policy, where the test never passes it on.
    Size design;
    ResolutionPolicy policy;
    Size pixels;
    // The expected window size in design units.
    Size win;
    Vec2 topRightPixel;  // (w, 0), y down: the window's top-right corner in design units
};

// GoogleTest calls this when it prints a parameter. Without it a failure would show the raw bytes
// of the struct.
void PrintTo(const ResolutionCase& c, std::ostream* os) {
    *os << c.title;
}

class DesignResolution : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(DesignResolution, MapsTheFrameToDesignUnits) {
    const ResolutionCase& c = GetParam();
    // Each case runs with the frame set before the design resolution and again after it, since the
    // host and the game may come in either order and the result must be the same.
    for (const bool frameFirst : {true, false}) {
        // A fresh director for each pass, so that no size from the pass before can make a wrong
        // order look right.
        Director::purge();
        Director& d = Director::shared();
        if (frameFirst) d.setFrameSize(c.pixels);
        if (c.policy != ResolutionPolicy::None) d.setDesignResolution(c.design, c.policy);
        if (!frameFirst) d.setFrameSize(c.pixels);
        EXPECT_NEAR(d.getWinSize().width, c.win.width, 1e-2) << (frameFirst ? "frame first" : "frame last");
        EXPECT_NEAR(d.getWinSize().height, c.win.height, 1e-2) << (frameFirst ? "frame first" : "frame last");
        // The scale is pixels per design unit. A frame 1080 pixels high over 640 units gives
        // 1.6875, and 1920 / 1.6875 is the expected width of 1137.778.
        EXPECT_FLOAT_EQ(d.getContentScale(), c.pixels.height / c.win.height);
        // Frame pixels count y downwards and design units count it upwards, so pixel (1920, 0)
        // becomes (1137.778, 640), while the bottom-left pixel (0, 1080) becomes the origin.
        const Vec2 corner = Director::framePointToDesign({c.pixels.width, 0}, c.pixels);
        EXPECT_NEAR(corner.x, c.topRightPixel.x, 1e-2);
        EXPECT_NEAR(corner.y, c.topRightPixel.y, 1e-2);
        EXPECT_EQ(Director::framePointToDesign({0, c.pixels.height}, c.pixels), Vec2(0, 0));
    }
    Director::purge();
}

// Under FixedHeight the width follows from the frame alone: 2560 x 1600 gives 2560 * 640 / 1600 =
// 1024, and 670 x 320 gives 1340. The design width of 1340 does not enter into it.
INSTANTIATE_TEST_SUITE_P(Cases, DesignResolution,
                         ::testing::Values(ResolutionCase{"NoneSetIsOneUnitAPixel",
                                                          {},
                                                          ResolutionPolicy::None,
                                                          {1920, 1080},
                                                          {1920, 1080},
                                                          {1920, 1080}},
                                           ResolutionCase{"FixedHeightAtItsOwnSize",
                                                          {1340, 640},
                                                          ResolutionPolicy::FixedHeight,
                                                          {1340, 640},
                                                          {1340, 640},
                                                          {1340, 640}},
                                           ResolutionCase{"FixedHeightWiderFrame",
                                                          {1340, 640},
                                                          ResolutionPolicy::FixedHeight,
                                                          {1920, 1080},
                                                          {1137.778f, 640},
                                                          {1137.778f, 640}},
                                           ResolutionCase{"FixedHeightNarrowerFrame",
                                                          {1340, 640},
                                                          ResolutionPolicy::FixedHeight,
                                                          {2560, 1600},
                                                          {1024, 640},
                                                          {1024, 640}},
                                           ResolutionCase{"FixedHeightHalfThePixels",
                                                          {1340, 640},
                                                          ResolutionPolicy::FixedHeight,
                                                          {670, 320},
                                                          {1340, 640},
                                                          {1340, 640}},
                                           ResolutionCase{"FixedHeightOfAnotherGame",
                                                          {800, 480},
                                                          ResolutionPolicy::FixedHeight,
                                                          {1600, 900},
                                                          {853.333f, 480},
                                                          {853.333f, 480}}),
                         [](const auto& c) { return std::string(c.param.title); });

// With no frame set, the design size stands in for both the window and the frame, so layout code
// gets usable numbers without a view. The first setFrameSize then replaces it with the width
// worked out from the real frame.
TEST(Director, AHeadlessRunWithoutAFrameSeesTheDesignWindow) {
    Director::purge();
    Director& d = Director::shared();
    d.setDesignResolution({1340, 640}, ResolutionPolicy::FixedHeight);
    EXPECT_FALSE(d.hasView());
    EXPECT_EQ(d.getWinSize(), Size(1340, 640));
    EXPECT_EQ(d.getFrameSize(), Size(1340, 640));
    d.setFrameSize({1920, 1080});
    EXPECT_NEAR(d.getWinSize().width, 1137.778f, 1e-2);
    Director::purge();
}

TEST(Director, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
    testkit::TestStage stage;
    Node* n = Node::create();
    // One count belongs to the autorelease pool and one to this Ref, which makes 2. The pool gives
    // its count up at the end of the step, and n may be read after that only because keep still
    // holds the node.
    Ref<Node> keep(n);
    EXPECT_EQ(n->retainCount(), 2);
    stage.step();
    EXPECT_EQ(n->retainCount(), 1);
    EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}

TEST(Director, RefAssignmentOfTheSameObjectChangesNothing) {
    testkit::TestStage stage;
    Ref<Node> a = Node::create();
    stage.step();
    // The step has emptied the pool, so only a holds the node here and later changes in the count
    // come from b alone.
    const auto before = a->retainCount();
    Ref<Node> b = a;
    // Assigns the same object first as a raw pointer and then as a Ref. Neither may shift the
    // count, so b still accounts for exactly one reference.
    b = a.get();
    b = a;
    EXPECT_EQ(a->retainCount(), before + 1);
    b = nullptr;
    EXPECT_EQ(a->retainCount(), before);
}

}  // namespace

namespace {

TEST(Director, ASceneKeepsTheSizeItWasMadeAtUntilTheNextScene) {
    Director::purge();
    Director& d = Director::shared();
    d.setDesignResolution({1340, 640}, ResolutionPolicy::FixedHeight);
    // Limits the window width to 1138 to 1440 units at the fixed height of 640. The first frame,
    // 1340 x 640, lies inside the range and is used as it is.
    d.setVisibleWidthRange(1138, 1440);
    d.setFrameSize({1340, 640});
    d.runWithScene(Scene::create());
    d.step(0);

    d.setFrameSize({2560, 1080});  // full screen
    EXPECT_EQ(d.getWinSize(), Size(1340, 640));
    EXPECT_FLOAT_EQ(d.getContentScale(), 1080.0f / 640);
    // The height sets the scale, 1080 / 640 = 1.6875, so the picture is 2261.25 pixels wide and
    // leaves about 149 on each side.
    EXPECT_NEAR(d.viewport().origin.x, (2560 - 1340 * 1080.0f / 640) / 2, 1) << "bands at the sides";
    d.setFrameSize({1340, 640});  // and back
    EXPECT_EQ(d.getWinSize(), Size(1340, 640));
    EXPECT_FALSE(d.viewport().hasBands());

    // This frame would give 1024 * 640 / 768 = 853 units, below the smallest width, so a scene
    // made now gets 1138. The running scene keeps its 1340.
    d.setFrameSize({1024, 768});
    EXPECT_EQ(d.getWinSize(), Size(1340, 640)) << "still the running scene's";
    // Creating the scene is what moves getWinSize to the new layout, before the scene runs, so
    // code that places its nodes already sees the size it will be shown at.
    Scene* next = Scene::create();
    EXPECT_EQ(d.getWinSize(), Size(1138, 640)) << "the next scene is laid out for the window as it is";
    d.replaceScene(next);
    // A scene made for this frame would get 1440 units. The waiting one has been laid out at 1138
    // already and must keep that through the switch.
    d.setFrameSize({2560, 1080});  // before the switch
    d.step(0);
    EXPECT_EQ(d.getWinSize(), Size(1138, 640)) << "the size the scene was laid out at";
    EXPECT_EQ(d.getRunningScene()->getContentSize(), Size(1138, 640));
    Director::purge();
}

TEST(Director, OutsideTheWidthsItKeepsTheFrameIsFittedWithBands) {
    struct Case {
        Size frame;
        Size win;     // what a new scene gets
        Vec2 origin;  // the picture's top-left in the frame
    };
    // At 2560 x 1080 the scale is 1.6875 and the widest picture, 1440 units, covers 2430 pixels,
    // so (2560 - 2430) / 2 = 65 remain on each side. At 1024 x 768 the width of 1138 sets the
    // scale, about 0.9, and the height covers about 576 of 768 pixels, leaving 96 above and below.
    const Case cases[] = {
        {{1024, 768}, {1138, 640}, {0, 96}},   // 4:3: bands above and below
        {{2560, 1080}, {1440, 640}, {65, 0}},  // 2.37:1: bands at the sides
        {{1920, 1080}, {1138, 640}, {0, 0}},   // 16:9 is inside
        {{1600, 640}, {1440, 640}, {80, 0}},   // 2.5:1
        {{1440, 640}, {1440, 640}, {0, 0}},    // the widest itself
    };
    for (const Case& c : cases) {
        // Names the frame in any failure, since all the cases share one test.
        SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
        Director::purge();
        Director& d = Director::shared();
        d.setDesignResolution({1340, 640}, ResolutionPolicy::FixedHeight);
        d.setVisibleWidthRange(1138, 1440);
        d.setFrameSize(c.frame);
        d.runWithScene(Scene::create());
        d.step(0);
        EXPECT_EQ(d.getWinSize(), c.win);
        EXPECT_NEAR(d.viewport().origin.x, c.origin.x, 1);
        EXPECT_NEAR(d.viewport().origin.y, c.origin.y, 1);
        // The picture's corners come back as the window's corners.
        const Vec2 topLeft = Director::framePointToDesign(c.origin, c.frame);
        EXPECT_NEAR(topLeft.x, 0, 0.01f);
        EXPECT_NEAR(topLeft.y, 640, 0.01f);
        // Half the origin lies in the middle of a band, for example (0, 48) when the picture
        // starts at (0, 96), and toDesign must return nothing there. Without bands it is pixel (0,
        // 0), which belongs to the picture and must give a point.
        const Vec2 bandPixel{c.origin.x / 2, c.origin.y / 2};
        EXPECT_EQ(d.viewport().toDesign(bandPixel).has_value(), c.origin.x < 1 && c.origin.y < 1);
    }
    Director::purge();
}

}  // namespace
