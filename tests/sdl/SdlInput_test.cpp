// SdlInput and SdlMotion fed with SDL events made by hand: fingers in design points,
// the second finger mirrored (about the centre, or left to right) or pinned,
// touch-screen fingers, keys, and accelerometer samples.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "stage/platform/RecordingRenderer.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/sdl/SdlInput.hpp"
#include "stage/sdl/SdlMotion.hpp"
#include "stage/sdl/SdlOverlay.hpp"

namespace {

using namespace stage;

// Feeds hand-made SDL events to SdlInput and compares what it passes on: touches and key actions
// to a recording host, sensor keys to an SdlMotion. Mouse, key and touch-screen events go in with
// window positions, and touches come out in design units with y pointing up. The held modifier
// keys decide whether a second finger is mirrored or pinned. SdlMotion is also tested alone, by
// holding keys and ticking it frame by frame. The last fixture repeats the touch checks in a
// window where the picture leaves bands free.
struct Event {
    TouchPhase phase;
    std::vector<TouchDispatcher::Point> points;
};

// Keeps each call as one event, in order. This lets a test tell two fingers that change together
// (one event with two points) from two that change one after the other.
class RecordingHost : public SdlInputHost {
  public:
    void touches(TouchPhase phase, const std::vector<TouchDispatcher::Point>& points) override {
        events.push_back({phase, points});
    }
    void keyAction(KeyAction action) override { actions.push_back(action); }
    std::vector<Event> events;
    std::vector<KeyAction> actions;
};

// Positions are window points counted from the top-left corner. All other fields are zero, so the
// event does not look like a copy made from a touch.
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

// With repeat set, the event is one of those SDL sends while a key is held down, not a new press.
SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// SDL gives a touch-screen finger's place as a fraction of the window, 0 to 1 on both axes, with y
// pointing down.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A program's keys: the second fingers, two keys for one action, a few host actions and
// the sensor keys (the desktop game's own table is tested with the desktop).
const SdlKeyTable& testKeys() {
    // Static, so the returned reference stays valid for as long as the tests run.
    static const SdlKeyTable keys({
        {KeyAction::SecondFinger, {SDLK_LCTRL}, "Ctrl", "second finger", "第二指"},
        {KeyAction::SideFinger, {SDLK_SPACE}, "Space", "side finger", "左右对称的第二指"},
        {KeyAction::PinFinger, {SDLK_LSHIFT, SDLK_RSHIFT}, "Shift", "pinned finger", "停住的第二指"},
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
    // The director is shared by all tests; dropping it keeps the design size and geometry set here
    // out of the next one.
    void TearDown() override { Director::purge(); }
    RecordingHost host;
    SdlMotion motion;
    // Declared after host and motion because it is built on them: it is made last and destroyed
    // first.
    SdlInput input{host, motion, testKeys()};
};

TEST_F(Input, WindowPointsBecomeDesignPointsWithYUp) {
    // The bottom-left corner of the window is the origin: y is turned over, (320 - 320) * 2 = 0.
    EXPECT_EQ(input.toDesign(0, 320), Vec2(0, 0));
    EXPECT_EQ(input.toDesign(335, 160), Vec2(670, 320));
    EXPECT_EQ(input.toDesign(670, 0), Vec2(1340, 640));
    // 640 pixels for 640 units make the scale 1, so the width in units equals the 1600 pixels.
    input.setGeometry({1600, 640}, {1600, 640});
    EXPECT_EQ(input.toDesign(1600, 0), Vec2(1600, 640)) << "a wider window shows more design units";
    input.setGeometry({800, 320}, {800, 320});
    // The point (400, 160) divided by 0.5 gives x = 800 and, counted from the bottom, y = (320 -
    // 160) / 0.5 = 320.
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
    // Two design units a point, with y counted from the bottom: x = 100 * 2 = 200 and y = (320 -
    // 300) * 2 = 40.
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
    // Mirroring about the centre turns both axes over: (1340 - 200, 640 - 440) = (1140, 200).
    EXPECT_EQ(host.events[0].points[1].location, Vec2(1140, 200));
    input.handle(mouseMotion(120, 100));
    ASSERT_EQ(host.events[1].points.size(), 2u) << "both move in every event";
    EXPECT_EQ(host.events[1].points[1].location, Vec2(1100, 200));
    // The key is let go while the button is still down, so only finger 1 ends; finger 0 stays
    // until the button is released.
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
    // The fingers start at x 600 and 740 and move to 500 and 840, so 10 design units... of none
    // are lost in height: both stay at y 320, the mirror line.
    EXPECT_EQ(host.events[1].points[0].location, Vec2(500, 320));
    EXPECT_EQ(host.events[1].points[1].location, Vec2(840, 320));
}

TEST_F(Input, SpaceMirrorsTheSecondFingerLeftToRightAtTheMousesHeight) {
    input.handle(key(true, SDLK_SPACE));
    input.handle(mouseButton(true, SDL_BUTTON_LEFT, 100, 100));  // design (200, 440)
    input.handle(mouseMotion(80, 90));                           // left and up: (160, 460)
    input.handle(key(false, SDLK_SPACE));
    input.handle(mouseButton(false, SDL_BUTTON_LEFT, 80, 90));
    ASSERT_EQ(host.events.size(), 4u);
    ASSERT_EQ(host.events[0].points.size(), 2u);
    // Only x is turned over, 1340 - 200 = 1140; y stays at the mouse's 440, where Ctrl would give
    // 200.
    EXPECT_EQ(host.events[0].points[1].location, Vec2(1140, 440));
    ASSERT_EQ(host.events[1].points.size(), 2u);
    EXPECT_EQ(host.events[1].points[0].location, Vec2(160, 460));
    EXPECT_EQ(host.events[1].points[1].location, Vec2(1180, 460)) << "apart sideways, up together";
    EXPECT_EQ(host.events[2].phase, TouchPhase::Ended);
    EXPECT_EQ(host.events[2].points[0].id, 1);
    // The mirrored finger is lifted at its last place, 1340 - 160 = 1180, not where it first came
    // down.
    EXPECT_EQ(host.events[2].points[0].location, Vec2(1180, 460));
    EXPECT_EQ(host.events[3].points[0].id, 0);
}

TEST_F(Input, ShiftLeavesAFingerWhereTheMousePointedWhileTheButtonMovesTheOther) {
    // The pin goes where the pointer was last seen, so the pointer has to move there before the
    // key is pressed.
    input.handle(mouseMotion(100, 100));  // design (200, 440), no button: nothing yet
    input.handle(key(true, SDLK_LSHIFT));
    // A held key repeats; the repeat must neither put down another finger nor move the pinned one.
    input.handle(key(true, SDLK_LSHIFT, /*repeat*/ true));
    input.handle(mouseMotion(150, 100));  // the pointer goes on, the finger stays
    input.handle(mouseButton(true, SDL_BUTTON_LEFT, 150, 100));
    input.handle(mouseMotion(160, 100));
    input.handle(mouseButton(false, SDL_BUTTON_LEFT, 160, 100));
    input.handle(key(false, SDLK_LSHIFT));
    ASSERT_EQ(host.events.size(), 5u);
    // The three arrays run in parallel, one entry an event: finger 1 is pinned, finger 0 comes
    // down, moves and is lifted, then letting go of Shift lifts finger 1 from where it was put.
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                 TouchPhase::Ended};
    const int ids[] = {1, 0, 0, 0, 1};
    const Vec2 places[] = {{200, 440}, {300, 440}, {320, 440}, {320, 440}, {200, 440}};
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_EQ(host.events[i].points.size(), 1u)
            << i << ": one finger an event, the pinned one never moves";
        EXPECT_EQ(host.events[i].phase, phases[i]) << i;
        EXPECT_EQ(host.events[i].points[0].id, ids[i]) << i;
        EXPECT_EQ(host.events[i].points[0].location, places[i]) << i;
    }
}

TEST_F(Input, TheSecondFingerIsPinnedOrMirroredNeverBoth) {
    // Pinned first: Ctrl and the right button add no mirrored finger.
    input.handle(mouseMotion(100, 100));
    // The right Shift key stands for the same action as the left one in the table.
    input.handle(key(true, SDLK_RSHIFT));
    input.handle(key(true, SDLK_LCTRL));
    input.handle(mouseButton(true, SDL_BUTTON_LEFT, 120, 100));
    input.handle(mouseButton(true, SDL_BUTTON_RIGHT, 120, 100));
    // Only the pin and the left button's finger were sent; neither Ctrl nor the right button added
    // an event.
    ASSERT_EQ(host.events.size(), 2u);
    EXPECT_EQ(host.events[1].points.size(), 1u);
    EXPECT_EQ(host.events[1].points[0].id, 0);
    // Shift let go with Ctrl and the button still held: the mirrored finger takes over.
    input.handle(key(false, SDLK_RSHIFT));
    // One key release gives two events, in this order: the pinned finger is lifted before the
    // mirrored one begins, because both use id 1.
    ASSERT_EQ(host.events.size(), 4u);
    EXPECT_EQ(host.events[2].phase, TouchPhase::Ended);
    EXPECT_EQ(host.events[2].points[0].location, Vec2(200, 440)) << "lifted where it was put";
    EXPECT_EQ(host.events[3].phase, TouchPhase::Began);
    EXPECT_EQ(host.events[3].points[0].id, 1);
    // The mouse is at design (240, 440), whose mirror point is (1340 - 240, 640 - 440) = (1100,
    // 200).
    EXPECT_EQ(host.events[3].points[0].location, Vec2(1100, 200));
    // Mirrored first: Shift pins nothing, and its release lifts nothing.
    input.handle(key(true, SDLK_LSHIFT));
    // Ctrl and the buttons are still held, so id 1 is taken by the mirrored finger, and the count
    // of events must not move.
    input.handle(key(false, SDLK_LSHIFT));
    EXPECT_EQ(host.events.size(), 4u);
}

TEST_F(Input, AResetForgetsThePinnedFinger) {
    input.handle(key(true, SDLK_LSHIFT));
    input.reset();  // focus lost: the game cancels its touches itself
    input.handle(key(false, SDLK_LSHIFT));
    input.handle(key(true, SDLK_LSHIFT));
    // One pin before the reset and one after it: neither the reset nor the late release of the key
    // sent an event.
    ASSERT_EQ(host.events.size(), 2u);
    EXPECT_EQ(host.events[1].phase, TouchPhase::Began) << "a fresh pin after the reset";
}

TEST_F(Input, TheSecondFingerIsMarkedWhereItIsOrWouldLand) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        // Empty when no mark is expected; down tells a finger that is touching from one that would
        // land there on a press.
        std::optional<Vec2> at;
        bool down;
    };
    const SDL_Event pointer = mouseMotion(100, 100);  // design (200, 440)
    const Case cases[] = {
        {"the pointer alone", {pointer}, std::nullopt, false},
        {"Ctrl held, no button", {pointer, key(true, SDLK_LCTRL)}, Vec2(1140, 200), false},
        {"Space held, no button", {pointer, key(true, SDLK_SPACE)}, Vec2(1140, 440), false},
        {"Ctrl and the button",
         {pointer, key(true, SDLK_LCTRL), mouseButton(true, SDL_BUTTON_LEFT, 100, 100)},
         Vec2(1140, 200),
         true},
        {"pinned, the pointer gone on",
         {pointer, key(true, SDLK_LSHIFT), mouseMotion(300, 50)},
         Vec2(200, 440),
         true},
        {"pinned and let go",
         {pointer, key(true, SDLK_LSHIFT), key(false, SDLK_LSHIFT)},
         std::nullopt,
         false},
    };
    for (const Case& c : cases) {
        // All cases share one SdlInput, so keys and buttons left held by the case before have to
        // be forgotten first.
        input.reset();
        for (const SDL_Event& e : c.events) input.handle(e);
        const auto mark = input.secondFingerMark();
        // Once both are known to agree, the check for a missing mark below also covers the
        // expected place, which is read only when there is one.
        ASSERT_EQ(mark.has_value(), c.at.has_value()) << c.what;
        if (!mark) continue;
        EXPECT_EQ(mark->at, *c.at) << c.what;
        EXPECT_EQ(mark->down, c.down) << c.what;
    }
}

TEST(FingerMark, IsCentredOnTheFingerAndFaintUntilItIsDown) {
    for (const bool down : {false, true}) {
        RecordingRenderer r;
        r.beginFrame({1340, 640});
        overlay::fingerMark(r, {200, 440}, down);
        // With no calls recorded, the loop below would check nothing and pass.
        ASSERT_FALSE(r.calls().empty());
        for (const auto& call : r.calls()) {
            // Corners 0 and 2 lie opposite each other, so the point halfway between them is the
            // middle of the quad.
            const Vec2 centre = (call.quad.corners[0] + call.quad.corners[2]) * 0.5f;
            EXPECT_EQ(centre, Vec2(200, 440));
            EXPECT_EQ(call.color.a, down ? 200 : 90);
        }
    }
}

TEST_F(Input, TouchScreenFingersGetTheirOwnIdsAndMouseCopiesAreIgnored) {
    input.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERDOWN, 78, 0.25f, 0.0f));
    SDL_Event copy = mouseButton(true, SDL_BUTTON_LEFT, 335, 160);
    // SDL also reports touches as mouse events and marks them with this id. Taking the copy as a
    // click would count the same finger twice.
    copy.button.which = SDL_TOUCH_MOUSEID;
    input.handle(copy);
    input.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERDOWN, 79, 1.0f, 1.0f));
    // Two fingers down, one up and one more down; the mouse copy adds nothing.
    ASSERT_EQ(host.events.size(), 4u);
    // Touch-screen fingers are numbered from 2, since 0 and 1 belong to the mouse and its second
    // finger.
    EXPECT_EQ(host.events[0].points[0].id, 2);
    EXPECT_EQ(host.events[0].points[0].location, Vec2(670, 320));
    EXPECT_EQ(host.events[1].points[0].id, 3);
    // A quarter of the width is 1340 / 4 = 335, and y fraction 0 is the top edge, which is 640 in
    // design units.
    EXPECT_EQ(host.events[1].points[0].location, Vec2(335, 640));
    EXPECT_EQ(host.events[2].phase, TouchPhase::Ended);
    EXPECT_EQ(host.events[3].points[0].id, 2) << "a free id is used again";
}

TEST_F(Input, KeysGoThroughTheProgramsKeyTable) {
    // Escape and Backspace share one action, while F11 and Q are not in this table, so six keys
    // give four actions.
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
    // Half a second of frames, long enough for the tilt to reach its full value.
    for (int i = 0; i < 30; ++i) motion.tick(1.0 / 60, samples);
    EXPECT_DOUBLE_EQ(samples.back().x, 1);
    input.handle(key(false, SDLK_RIGHT));
    input.handle(key(true, SDLK_f));
    samples.clear();
    // The tilt key was let go only just before, yet the very first sample reads exactly face down:
    // what is left of the tilt does not show through.
    motion.tick(1.0 / 60, samples);
    EXPECT_EQ(samples.back().z, 1);
    input.handle(key(false, SDLK_f));
    input.handle(key(true, SDLK_s));
    samples.clear();
    motion.tick(1.0 / 60, samples);
    // At rest no axis goes beyond 1, so a larger value can only come from the shake.
    EXPECT_GT(std::fabs(samples.back().x), 1);
    EXPECT_TRUE(host.actions.empty());
}

// --- the accelerometer -------------------------------------------------------------

std::vector<Acceleration> run(SdlMotion& m, int frames) {
    std::vector<Acceleration> out;
    // tick() adds its samples to the end of the list, so out holds the whole run in order.
    for (int i = 0; i < frames; ++i) m.tick(1.0 / 60, out);
    return out;
}

TEST(Motion, SixtySamplesASecondAtRestFaceUp) {
    SdlMotion m;
    std::vector<Acceleration> out;
    m.tick(1.0 / 30, out);
    // The rate belongs to time, not to frames: 1/30 s holds two samples of 1/60 s.
    EXPECT_EQ(out.size(), 2u);
    const auto second = run(m, 60);
    // Sixty separate ticks must give exactly sixty samples, with none lost or added through
    // rounding.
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
    // The sixth sample lies between 0 and 1, which shows that the tilt builds up over several
    // frames instead of jumping.
    EXPECT_GT(held[5].x, 0);
    EXPECT_LT(held[5].x, 1);
    EXPECT_DOUBLE_EQ(held[29].x, 1);
    // At full tilt gravity lies wholly along x, so nothing is left on z.
    EXPECT_NEAR(held[29].z, 0, 1e-9);
    // Tilting only turns gravity, so the length of the reading stays 1 on the whole way.
    for (const Acceleration& a : held) EXPECT_NEAR(a.x * a.x + a.y * a.y + a.z * a.z, 1, 1e-9);
    m.setKey(KeyAction::TiltRight, false);
    const auto released = run(m, 30);
    EXPECT_EQ(released.back().x, 0);
    // Compared exactly: levelling off has to end at rest, not merely close to it.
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
    // Unlike a tilt, turning face up again takes effect with the next sample.
    EXPECT_EQ(run(m, 1)[0].z, -1);
}

TEST(Motion, FallingReadsWeightlessWhileHeldOverTiltAndFaceDown) {
    SdlMotion m;
    m.setKey(KeyAction::TiltLeft, true);
    m.setKey(KeyAction::FaceDown, true);
    m.setKey(KeyAction::FreeFall, true);
    // A sum of squares is 0 only when each axis is 0, so this one check covers all three.
    for (const Acceleration& a : run(m, 5)) EXPECT_EQ(a.x * a.x + a.y * a.y + a.z * a.z, 0);
    m.setKey(KeyAction::FreeFall, false);
    EXPECT_EQ(run(m, 1)[0].z, 1) << "still face down";
    m.setKey(KeyAction::FreeFall, true);
    m.releaseKeys();
    // Only the length is checked, since the tilt may need more frames to level off: a length of 1
    // shows that the fall has ended.
    const Acceleration after = run(m, 1)[0];
    EXPECT_NEAR(after.x * after.x + after.y * after.y + after.z * after.z, 1, 1e-9)
        << "released with the others";
}

TEST(Motion, ShakeIsABurstOfStrongAlternatingSamples) {
    SdlMotion m;
    m.shake(0.5);
    // The burst of 0.5 s covers 30 samples at 60 a second, so 40 frames run past its end.
    const auto burst = run(m, 40);
    for (int i = 0; i < 30; ++i) {
        EXPECT_GT(std::fabs(burst[static_cast<std::size_t>(i)].x), 1) << i;
        if (i > 0) {
            // A negative product means that two neighbouring samples point in opposite directions.
            EXPECT_LT(burst[static_cast<std::size_t>(i)].x * burst[static_cast<std::size_t>(i - 1)].x, 0)
                << i;
        }
    }
    // The burst fills samples 0 to 29; looking at 31 leaves one sample of room at the end.
    EXPECT_EQ(burst[31].x, 0) << "the burst ends";
}

TEST(Motion, ScriptedReadingHoldsUntilChangedAndKeysStillWin) {
    SdlMotion m;
    m.setReading(0.1, 0.1, 0.1);
    for (const Acceleration& a : run(m, 3)) EXPECT_EQ(a.z, 0.1);
    m.setKey(KeyAction::FaceDown, true);
    // Face down takes the place of the scripted 0.1 as soon as the key is held.
    EXPECT_EQ(run(m, 1)[0].z, 1);
}

}  // namespace

namespace {

// A 4:3 window under a game that keeps at least 1280 units: the scene's 1280 x 640 is
// fitted as 1024 x 512 pixels with bands of 128 above and below.
class Banded : public Input {
  protected:
    // The order matters: the base sets the design size, then the width range and the window size
    // are given, and only then is the scene run, which settles its geometry. At full height the
    // window would show 1024 / (768 / 640) = 853 units, fewer than 1280, so the width decides the
    // scale: 1024 / 1280 = 0.8.
    void SetUp() override {
        Input::SetUp();
        Director::shared().setVisibleWidthRange(1280, 1440);
        Director::shared().setFrameSize({1024, 768});
        Director::shared().runWithScene(Scene::create());
        input.setGeometry({1024, 768}, {1024, 768});
    }
};

TEST_F(Banded, APressInABandTouchesNothingAndOneOnThePictureLandsOnItsPoint) {
    struct Case {
        int x, y;
        bool lands;
        Vec2 at;
    };
    const Case cases[] = {
        {512, 60, false, {}},          // the band above
        {512, 700, false, {}},         // the band below
        {512, 384, true, {640, 320}},  // the middle
        {0, 128, true, {0, 640}},      // the picture's top-left corner
        {1023, 639, true, {1278.75f, 1.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // The cases share one host, so the events of the one before are dropped first.
        host.events.clear();
        input.handle(mouseButton(true, SDL_BUTTON_LEFT, c.x, c.y));
        input.handle(mouseButton(false, SDL_BUTTON_LEFT, c.x, c.y));
        if (!c.lands) {
            // The release is swallowed along with the press, so the game never sees an end without
            // a beginning.
            EXPECT_TRUE(host.events.empty());
            continue;
        }
        ASSERT_EQ(host.events.size(), 2u);
        EXPECT_EQ(host.events[0].phase, TouchPhase::Began);
        EXPECT_NEAR(host.events[0].points[0].location.x, c.at.x, 0.01f);
        EXPECT_NEAR(host.events[0].points[0].location.y, c.at.y, 0.01f);
    }
}

TEST_F(Banded, AFingerDownInABandIsIgnoredToItsEndAndOneSlidingOffStaysOnTheEdge) {
    // 0.05 * 768 = 38.4 lies above the picture, which starts at 128. Where a finger comes down
    // decides for its whole life, so moving to the middle later does not make it a touch.
    input.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.05f));
    input.handle(finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    EXPECT_TRUE(host.events.empty()) << "came down in the band above";

    input.handle(mouseButton(true, SDL_BUTTON_LEFT, 512, 384));
    // y 20 is in the upper band. A finger that began on the picture is kept and held to the edge,
    // so the game still gets its moves and its end.
    input.handle(mouseMotion(512, 20));
    input.handle(mouseButton(false, SDL_BUTTON_LEFT, 512, 20));
    ASSERT_EQ(host.events.size(), 3u);
    EXPECT_EQ(host.events[1].phase, TouchPhase::Moved);
    EXPECT_EQ(host.events[1].points[0].location, Vec2(640, 640)) << "held on the picture's top edge";
    EXPECT_EQ(host.events[2].phase, TouchPhase::Ended);
    EXPECT_EQ(host.events[2].points[0].location, Vec2(640, 640));
}

}  // namespace
