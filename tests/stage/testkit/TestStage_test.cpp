// TestStage's scripted player: which events each gesture delivers, in which frame,
// and how many frames its clock runs. Level tests count on these exactly: a drag
// that moved twice a frame or a tap that lifted in the frame it pressed would test
// another game.
#include "stage/testkit/TestStage.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "stage/input/Acceleration.hpp"
#include "stage/input/Touch.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/Scene.hpp"

using namespace stage;

namespace {

using Log = std::vector<std::string>;

// Writes "frame N: what (x,y)" for every touch, multi-touch set and sample it gets.
class PlayerLog : public Layer {
  public:
    bool init(Log* log) {
        log_ = log;
        return Layer::init();
    }
    // Registers for single touches and for touch sets, so one moving finger gives two lines,
    // "move" and "fingers". The expected logs rely on both, in that order.
    void onEnter() override {
        Layer::onEnter();
        registerSingleTouch(0, false);
        registerMultiTouch(0);
        setAccelerometerEnabled(true);
    }
    // Returning true accepts the touch; the tests need its moves and its lift as well.
    bool touchBegan(Touch* t) override {
        write("down", t);
        return true;
    }
    void touchMoved(Touch* t) override { write("move", t); }
    void touchEnded(Touch* t) override { write("up", t); }
    void touchCancelled(Touch* t) override { write("cancel", t); }
    // Logs only how many fingers the set holds. A pinch must show 2 here, which proves that both
    // fingers moved in one event and not in two.
    void touchesMoved(const TouchList& ts) override {
        write("fingers " + std::to_string(ts.size()), nullptr);
    }
    // Default stream formatting drops trailing zeros, so a sample reads "0.5 0 -1". The expected
    // strings depend on that.
    void didAccelerate(const Acceleration& a) override {
        std::ostringstream s;
        s << "tilt " << a.x << " " << a.y << " " << a.z;
        write(s.str(), nullptr);
    }

  private:
    // The touch is null for lines without a position. The frame number is that of the last frame
    // begun, so input sent between frames 1 and 2 is logged as frame 1.
    void write(const std::string& what, const Touch* t) {
        std::ostringstream s;
        s << "frame " << Director::shared().frameCount() << ": " << what;
        if (t) s << " " << t->getId() << " (" << t->getLocation().x << "," << t->getLocation().y << ")";
        log_->push_back(s.str());
    }
    Log* log_ = nullptr;
};

struct GestureCase {
    const char* title;
    std::function<void(testkit::TestStage&)> play;
    Log seen;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GestureCase. It makes messages show the title in place of the raw object.
void PrintTo(const GestureCase& c, std::ostream* os) {
    *os << c.title;
}

class Gestures : public ::testing::TestWithParam<GestureCase> {};

TEST_P(Gestures, DeliverOneEventAFrame) {
    // Declared before the stage and so destroyed after it, because the layer keeps a pointer to
    // it.
    Log log;
    testkit::TestStage stage;
    Scene* scene = Scene::create();
    scene->addChild(makeAutoreleased<PlayerLog>(&log));
    stage.run(scene);  // frame 1 has run: input from here on lands before frame 2
    GetParam().play(stage);
    // Compares the whole log, so an extra, missing or misplaced event fails just as a wrong
    // position does.
    EXPECT_EQ(log, GetParam().seen);
}

// Moves split the path evenly over the frames. The drag covers (60, -30) in three frames, so each
// move adds (20, -10). The press falls in frame 1, so the last move and the lift share frame 4. In
// the pinch each finger travels 20 units in two frames, 10 a frame in opposite directions.
const GestureCase kGestures[] = {
    {"TapLiftsAFrameAfterItPresses",
     [](testkit::TestStage& s) {
         s.tap({100, 50});
     },
     {"frame 1: down 0 (100,50)", "frame 2: up 0 (100,50)"}},
    {"DragMovesOnceAFrameAndLiftsWhereItEnds",
     [](testkit::TestStage& s) {
         s.drag({100, 50}, {160, 20}, 3 * testkit::TestStage::kFrame);
     },
     {"frame 1: down 0 (100,50)", "frame 2: move 0 (120,40)", "frame 2: fingers 1",
      "frame 3: move 0 (140,30)", "frame 3: fingers 1", "frame 4: move 0 (160,20)", "frame 4: fingers 1",
      "frame 4: up 0 (160,20)"}},
    {"DragWithoutReleaseKeepsTheFingerDown",
     [](testkit::TestStage& s) {
         s.drag({0, 0}, {10, 0}, testkit::TestStage::kFrame, false);
     },
     {"frame 1: down 0 (0,0)", "frame 2: move 0 (10,0)", "frame 2: fingers 1"}},
    {"PinchMovesBothFingersInEveryEvent",
     [](testkit::TestStage& s) {
         s.pinch({100, 100}, {200, 100}, {80, 100}, {220, 100}, 2 * testkit::TestStage::kFrame);
     },
     {"frame 1: down 0 (100,100)", "frame 1: down 1 (200,100)", "frame 2: move 0 (90,100)",
      "frame 2: move 1 (210,100)", "frame 2: fingers 2", "frame 3: move 0 (80,100)",
      "frame 3: move 1 (220,100)", "frame 3: fingers 2", "frame 3: up 0 (80,100)",
      "frame 3: up 1 (220,100)"}},
    {"TiltHoldsOneSampleAFrameUntilChanged",
     [](testkit::TestStage& s) {
         s.tilt(0.5, 0, -1);
         s.step();
         s.step();
         s.tilt(0, 0, 1);
         s.step();
     },
     {"frame 1: tilt 0.5 0 -1", "frame 2: tilt 0.5 0 -1", "frame 3: tilt 0 0 1"}},
    {"ShakeAlternatesStrongSamplesOneAFrame",
     [](testkit::TestStage& s) { s.shake(3 * testkit::TestStage::kFrame); },
     {"frame 1: tilt 2 0 -1", "frame 2: tilt -2 0 -1", "frame 3: tilt 2 0 -1"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Gestures, ::testing::ValuesIn(kGestures),
                         [](const auto& c) { return std::string(c.param.title); });

TEST(TestStageClock, RunForStepsWholeFramesOfTheGivenLength) {
    testkit::TestStage stage;
    Director& d = Director::shared();
    // These lengths give 48, 1, 150 and 0 frames at 60 a second. Adding 0.5 before the cast rounds
    // to the nearest whole frame, so a product just under 48 still counts as 48. A length of zero
    // must not step at all.
    for (const float seconds : {0.8f, 1.0f / 60, 2.5f, 0.0f}) {
        const auto frames = d.frameCount();
        const double time = d.gameTime();
        stage.runFor(seconds);
        EXPECT_EQ(d.frameCount() - frames, static_cast<std::uint64_t>(seconds * 60 + 0.5f)) << seconds;
        EXPECT_NEAR(d.gameTime() - time, seconds, 1e-5) << seconds;
    }
    const double before = stage.platform().monotonicSeconds();
    // Four long steps in place of sixty short ones: the platform clock must advance by the given
    // step length and not by a fixed frame.
    stage.runFor(1, 0.25f);
    EXPECT_NEAR(stage.platform().monotonicSeconds() - before, 1, 1e-9) << "the platform clock keeps pace";
}

}  // namespace
