// SdlInput and SdlMotion fed with SDL events made by hand: fingers in design points,
// the mirrored second finger, touch-screen fingers, keys, and accelerometer samples.
#include <gtest/gtest.h>

#include <cmath>

#include "stage/scene/Director.hpp"
#include "stage/sdl/SdlInput.hpp"
#include "stage/sdl/SdlMotion.hpp"

namespace {

using namespace stage;

struct Event {
    TouchPhase phase;
    std::vector<TouchDispatcher::Point> points;
};

class RecordingHost : public SdlInputHost {
  public:
    void touches(TouchPhase phase, const std::vector<TouchDispatcher::Point>& points) override {
        events.push_back({phase, points});
    }
    void keyAction(KeyAction action) override { actions.push_back(action); }
    std::vector<Event> events;
    std::vector<KeyAction> actions;
};

SDL_Event mouseButton(bool down, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A program's keys: a second finger, two keys for one action, a few host actions and
// the sensor keys (the desktop game's own table is tested with the desktop).
const SdlKeyTable& testKeys() {
    static const SdlKeyTable keys({
        {KeyAction::SecondFinger, {SDLK_LCTRL}, "Ctrl", "second finger", "第二指"},
        {KeyAction::Back, {SDLK_ESCAPE, SDLK_BACKSPACE}, "Esc, Backspace", "back", "返回"},
        {KeyAction::Menu, {SDLK_F1}, "F1", "menu", "菜单"},
        {KeyAction::Help, {SDLK_h}, "H", "help", "帮助"},
        {KeyAction::TiltRight, {SDLK_RIGHT}, "Right", "tilt right", "向右倾斜"},
        {KeyAction::Shake, {SDLK_s}, "S", "shake", "摇晃"},
        {KeyAction::FaceDown, {SDLK_f}, "F", "face down", "翻转"},
    });
    return keys;
}

class Input : public ::testing::Test {
  protected:
    void SetUp() override {
        // A HiDPI window: 670 x 320 points, 1340 x 640 pixels, so one point is one design unit x 2.
        Director::shared().setDesignResolution({1340, 640},
                                               ResolutionPolicy::FixedHeight);  // as the game does
        input.setGeometry({670, 320}, {1340, 640});
    }
    void TearDown() override { Director::purge(); }
    RecordingHost host;
    SdlMotion motion;
    SdlInput input{host, motion, testKeys()};
};

TEST_F(Input, WindowPointsBecomeDesignPointsWithYUp) {
    EXPECT_EQ(input.toDesign(0, 320), Vec2(0, 0));
    EXPECT_EQ(input.toDesign(335, 160), Vec2(670, 320));
    EXPECT_EQ(input.toDesign(670, 0), Vec2(1340, 640));
    input.setGeometry({1600, 640}, {1600, 640});
    EXPECT_EQ(input.toDesign(1600, 0), Vec2(1600, 640)) << "a wider window shows more design units";
    input.setGeometry({800, 320}, {800, 320});
    EXPECT_EQ(input.toDesign(400, 160), Vec2(800, 320)) << "half the pixels: s = 0.5";
}

TEST_F(Input, LeftButtonIsFingerZero) {
    input.handle(mouseButton(true, SDL_BUTTON_LEFT, 100, 300));
    input.handle(mouseMotion(110, 300));
    input.handle(mouseButton(false, SDL_BUTTON_LEFT, 120, 300));
    ASSERT_EQ(host.events.size(), 3u);
    EXPECT_EQ(host.events[0].phase, TouchPhase::Began);
    EXPECT_EQ(host.events[1].phase, TouchPhase::Moved);
    EXPECT_EQ(host.events[2].phase, TouchPhase::Ended);
    for (const Event& e : host.events) {
        ASSERT_EQ(e.points.size(), 1u);
        EXPECT_EQ(e.points[0].id, 0);
    }
    EXPECT_EQ(host.events[0].points[0].location, Vec2(200, 40));
    EXPECT_EQ(host.events[2].points[0].location, Vec2(240, 40));
}

TEST_F(Input, MotionWithoutAButtonTouchesNothing) {
    input.handle(mouseMotion(10, 10));
    EXPECT_TRUE(host.events.empty());
}

TEST_F(Input, CtrlAddsASecondFingerMirroredAboutTheCentre) {
    input.handle(key(true, SDLK_LCTRL));
    input.handle(mouseButton(true, SDL_BUTTON_LEFT, 100, 100));  // design (200, 440)
    ASSERT_EQ(host.events.size(), 1u);
    ASSERT_EQ(host.events[0].points.size(), 2u) << "both fingers begin together";
    EXPECT_EQ(host.events[0].points[1].id, 1);
    EXPECT_EQ(host.events[0].points[1].location, Vec2(1140, 200));
    input.handle(mouseMotion(120, 100));
    ASSERT_EQ(host.events[1].points.size(), 2u) << "both move in every event";
    EXPECT_EQ(host.events[1].points[1].location, Vec2(1100, 200));
    input.handle(key(false, SDLK_LCTRL));
    EXPECT_EQ(host.events[2].phase, TouchPhase::Ended);
    ASSERT_EQ(host.events[2].points.size(), 1u);
    EXPECT_EQ(host.events[2].points[0].id, 1);
    input.handle(mouseButton(false, SDL_BUTTON_LEFT, 120, 100));
    EXPECT_EQ(host.events[3].points[0].id, 0);
}

TEST_F(Input, RightButtonPinchesWithTwoFingers) {
    input.handle(mouseButton(true, SDL_BUTTON_RIGHT, 300, 160));
    input.handle(mouseMotion(250, 160));
    input.handle(mouseButton(false, SDL_BUTTON_RIGHT, 250, 160));
    ASSERT_EQ(host.events.size(), 3u);
    for (const Event& e : host.events) EXPECT_EQ(e.points.size(), 2u);
    EXPECT_EQ(host.events[1].points[0].location, Vec2(500, 320));
    EXPECT_EQ(host.events[1].points[1].location, Vec2(840, 320));
}

TEST_F(Input, TouchScreenFingersGetTheirOwnIdsAndMouseCopiesAreIgnored) {
    input.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERDOWN, 78, 0.25f, 0.0f));
    SDL_Event copy = mouseButton(true, SDL_BUTTON_LEFT, 335, 160);
    copy.button.which = SDL_TOUCH_MOUSEID;
    input.handle(copy);
    input.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERDOWN, 79, 1.0f, 1.0f));
    ASSERT_EQ(host.events.size(), 4u);
    EXPECT_EQ(host.events[0].points[0].id, 2);
    EXPECT_EQ(host.events[0].points[0].location, Vec2(670, 320));
    EXPECT_EQ(host.events[1].points[0].id, 3);
    EXPECT_EQ(host.events[1].points[0].location, Vec2(335, 640));
    EXPECT_EQ(host.events[2].phase, TouchPhase::Ended);
    EXPECT_EQ(host.events[3].points[0].id, 2) << "a free id is used again";
}

TEST_F(Input, KeysGoThroughTheProgramsKeyTable) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_F1, SDLK_h, SDLK_F11, SDLK_q}) {
        input.handle(key(true, k));
        input.handle(key(true, k, /*repeat*/ true));
        input.handle(key(false, k));
    }
    EXPECT_EQ(host.actions,
              (std::vector<KeyAction>{KeyAction::Back, KeyAction::Back, KeyAction::Menu, KeyAction::Help}))
        << "once a press, and keys the table does not name do nothing";
}

TEST_F(Input, SensorKeysDriveTheMotionNotTheHost) {
    input.handle(key(true, SDLK_RIGHT));
    std::vector<Acceleration> samples;
    for (int i = 0; i < 30; ++i) motion.tick(1.0 / 60, samples);
    EXPECT_DOUBLE_EQ(samples.back().x, 1);
    input.handle(key(false, SDLK_RIGHT));
    input.handle(key(true, SDLK_f));
    samples.clear();
    motion.tick(1.0 / 60, samples);
    EXPECT_EQ(samples.back().z, 1);
    input.handle(key(false, SDLK_f));
    input.handle(key(true, SDLK_s));
    samples.clear();
    motion.tick(1.0 / 60, samples);
    EXPECT_GT(std::fabs(samples.back().x), 1);
    EXPECT_TRUE(host.actions.empty());
}

// --- the accelerometer -------------------------------------------------------------

std::vector<Acceleration> run(SdlMotion& m, int frames) {
    std::vector<Acceleration> out;
    for (int i = 0; i < frames; ++i) m.tick(1.0 / 60, out);
    return out;
}

TEST(Motion, SixtySamplesASecondAtRestFaceUp) {
    SdlMotion m;
    std::vector<Acceleration> out;
    m.tick(1.0 / 30, out);
    EXPECT_EQ(out.size(), 2u);
    const auto second = run(m, 60);
    ASSERT_EQ(second.size(), 60u) << "one a frame at 60 frames a second";
    for (const Acceleration& a : second) {
        EXPECT_EQ(a.x, 0);
        EXPECT_EQ(a.y, 0);
        EXPECT_EQ(a.z, -1);
    }
}

TEST(Motion, ArrowTiltsUpToOneGWhileHeldAndLevelsOffAfter) {
    SdlMotion m;
    m.setKey(KeyAction::TiltRight, true);
    const auto held = run(m, 30);
    EXPECT_GT(held[5].x, 0);
    EXPECT_LT(held[5].x, 1);
    EXPECT_DOUBLE_EQ(held[29].x, 1);
    EXPECT_NEAR(held[29].z, 0, 1e-9);
    for (const Acceleration& a : held) EXPECT_NEAR(a.x * a.x + a.y * a.y + a.z * a.z, 1, 1e-9);
    m.setKey(KeyAction::TiltRight, false);
    const auto released = run(m, 30);
    EXPECT_EQ(released.back().x, 0);
    EXPECT_EQ(released.back().z, -1);
    m.setKey(KeyAction::TiltUp, true);
    EXPECT_DOUBLE_EQ(run(m, 30).back().y, 1);
}

TEST(Motion, FaceDownReadsPlusOneZWhileHeld) {
    SdlMotion m;
    m.setKey(KeyAction::FaceDown, true);
    const auto down = run(m, 5);
    for (const Acceleration& a : down) EXPECT_EQ(a.z, 1);
    m.setKey(KeyAction::FaceDown, false);
    EXPECT_EQ(run(m, 1)[0].z, -1);
}

TEST(Motion, ShakeIsABurstOfStrongAlternatingSamples) {
    SdlMotion m;
    m.shake(0.5);
    const auto burst = run(m, 40);
    for (int i = 0; i < 30; ++i) {
        EXPECT_GT(std::fabs(burst[static_cast<std::size_t>(i)].x), 1) << i;
        if (i > 0) {
            EXPECT_LT(burst[static_cast<std::size_t>(i)].x * burst[static_cast<std::size_t>(i - 1)].x, 0)
                << i;
        }
    }
    EXPECT_EQ(burst[31].x, 0) << "the burst ends";
}

TEST(Motion, ScriptedReadingHoldsUntilChangedAndKeysStillWin) {
    SdlMotion m;
    m.setReading(0.1, 0.1, 0.1);
    for (const Acceleration& a : run(m, 3)) EXPECT_EQ(a.z, 0.1);
    m.setKey(KeyAction::FaceDown, true);
    EXPECT_EQ(run(m, 1)[0].z, 1);
}

}  // namespace
