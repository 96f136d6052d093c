// SdlMotion with a gamepad: SDL's virtual joystick plays the gamepad, so its stick
// goes through SDL's own controller events; its motion sensor readings are SDL sensor
// events as a real gamepad sends them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stage/sdl/SdlMotion.hpp"

namespace {

using namespace stage;

// Each tick appends its readings to the list, so back() is the newest. The motion keeps its state
// between calls: a second run goes on where the first stopped, and 30 frames are half a second.
std::vector<Acceleration> run(SdlMotion& m, int frames) {
    std::vector<Acceleration> out;
    for (int i = 0; i < frames; ++i) m.tick(1.0 / 60, out);
    return out;
}

class Gamepad : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // A real gamepad's events would mix with the virtual one's. TearDown still runs after a
        // skip, and index_ is then still -1, so nothing is detached.
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real gamepad is plugged in";
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index_, 0) << SDL_GetError();
        pump();  // the controller-added event opens it
        ASSERT_TRUE(motion.hasGamepad());
        // SDL finds a joystick by instance id only once it is open, so this has to come after
        // pump() has let the motion open it. The pointer is borrowed; the fixture never closes it.
        pad_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index_));
        ASSERT_NE(pad_, nullptr);
    }
    // The motion lets go of its devices first, while the joystick and the subsystem still exist. A
    // test that detaches the gamepad itself sets index_ to -1, so it is not detached twice.
    void TearDown() override {
        motion.closeSensors();
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // SDL's events so far, as the desktop's frame hands them on.
    void pump() {
        // The update turns new virtual axis values into events; without it the queue might not
        // hold them yet when the loop drains it.
        SDL_GameControllerUpdate();
        for (SDL_Event e; SDL_PollEvent(&e);) motion.handleEvent(e);
    }
    // Values must fit SDL's axis range, -32768 to 32767, and y grows downwards.
    void stick(int x, int y) {
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
        pump();
    }
    // A motion reading of the gamepad in SDL's units (m/s², its own axes).
    void sensor(float x, float y, float z) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERSENSORUPDATE;
        // Events name a gamepad by its instance id, not by the index it was attached at.
        e.csensor.which = SDL_JoystickInstanceID(pad_);
        e.csensor.sensor = SDL_SENSOR_ACCEL;
        e.csensor.data[0] = x;
        e.csensor.data[1] = y;
        e.csensor.data[2] = z;
        SDL_PushEvent(&e);
        pump();
    }

    SdlMotion motion;
    int index_ = -1;
    SDL_Joystick* pad_ = nullptr;
};

TEST_F(Gamepad, TheLeftStickPushedAllTheWayTiltsExactlyAsTheArrowKeyDoes) {
    SdlMotion keys;
    keys.setKey(KeyAction::TiltRight, true);
    stick(32767, 0);
    const auto byKey = run(keys, 30), byStick = run(motion, 30);
    // Every reading is compared, not just the last, so the way into the tilt has to match as well
    // as its end. A full push is 32767 / 32767, exactly 1.
    for (std::size_t i = 0; i < byKey.size(); ++i) {
        EXPECT_DOUBLE_EQ(byStick[i].x, byKey[i].x) << i;
        EXPECT_DOUBLE_EQ(byStick[i].z, byKey[i].z) << i;
    }
    stick(0, 0);
    EXPECT_EQ(run(motion, 30).back().x, 0) << "let go, it levels off";
}

TEST_F(Gamepad, TheStickTiltsAsFarAsItIsPushedOutsideItsDeadZone) {
    struct Case {
        const char* what;
        int x, y;
        double tiltX, tiltY;
    };
    // SDL's y points down and the game's up, hence the changed signs. -32768 gives -1 and no more.
    // At the edge of the dead zone the tilt is the plain value over 32767, so it starts with a
    // small step instead of growing from zero.
    const Case cases[] = {
        {"right", 32767, 0, 1, 0},
        {"left", -32768, 0, -1, 0},
        {"up: the top edge down", 0, -32768, 0, 1},
        {"down", 0, 32767, 0, -1},
        {"half right", 16384, 0, 16384 / 32767.0, 0},
        {"resting a little off centre", SdlMotion::kStickDeadZone - 1, -(SdlMotion::kStickDeadZone - 1), 0,
         0},
        {"just out of the dead zone", SdlMotion::kStickDeadZone, 0, SdlMotion::kStickDeadZone / 32767.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stick(c.x, c.y);
        const Acceleration a = run(motion, 30).back();
        EXPECT_NEAR(a.x, c.tiltX, 1e-9);
        EXPECT_NEAR(a.y, c.tiltY, 1e-9);
        // A tilt turns gravity without changing its length: half right has x near 0.5, which
        // leaves z about 0.87 in size.
        EXPECT_NEAR(a.x * a.x + a.y * a.y + a.z * a.z, 1, 1e-9);
        // Levelled off again, so that no case starts from the tilt of the one before.
        stick(0, 0);
        run(motion, 30);
    }
}

TEST_F(Gamepad, ItsMotionSensorReadsAsThePhoneLyingWhereTheGamepadIs) {
    constexpr float g = SDL_STANDARD_GRAVITY;
    struct Case {
        const char* what;
        float x, y, z;  // as SDL reports them
        double gameX, gameY, gameZ;
    };
    // The rows amount to x = -x / g, y = z / g and z = -y / g. At rest SDL reports the push
    // against gravity, the game the pull of it. Nothing is cut off at 1: a shake of 2 g comes
    // through as -2.
    const Case cases[] = {
        {"held level: face up", 0, g, 0, 0, 0, -1},
        {"upside down: face down", 0, -g, 0, 0, 0, 1},
        {"right side lowered: tilted right", -g, 0, 0, 1, 0, 0},
        {"far edge lowered: top edge down", 0, 0, g, 0, 1, 0},
        {"shaken to the left", 2 * g, g, 0, -2, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sensor(c.x, c.y, c.z);
        // One event holds for all three ticks, and the first already shows it in full.
        for (const Acceleration& a : run(motion, 3)) {
            EXPECT_NEAR(a.x, c.gameX, 1e-6);
            EXPECT_NEAR(a.y, c.gameY, 1e-6);
            EXPECT_NEAR(a.z, c.gameZ, 1e-6);
        }
    }
}

TEST_F(Gamepad, KeysAndTheStickGoBeforeTheSensorAndUnpluggingLeavesThePhoneFaceUp) {
    // Upside down reads z = 1, while a phone lying face up reads -1, so the sign of z tells
    // whether the sensor is being used.
    sensor(0, -SDL_STANDARD_GRAVITY, 0);  // upside down
    motion.shake(0.1);
    EXPECT_GT(std::fabs(run(motion, 1)[0].x), 1) << "the S key's shake";
    // With the tick above this makes 11 frames, about 0.18 s, which outlasts the 0.1 given to the
    // shake.
    run(motion, 10);
    stick(32767, 0);
    EXPECT_GT(run(motion, 1)[0].x, 0) << "the stick";
    stick(0, 0);
    run(motion, 30);
    EXPECT_NEAR(run(motion, 1)[0].z, 1, 1e-6) << "the sensor again";

    // Pushed and never released: the gamepad goes away with its stick still over.
    stick(32767, 0);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index_), 0);
    index_ = -1;
    pump();
    EXPECT_FALSE(motion.hasGamepad());
    const Acceleration after = run(motion, 30).back();
    EXPECT_EQ(after.x, 0) << "a stick held when it went is let go";
    // -1 and not 1: the sensor's last reading, upside down, is dropped along with the gamepad.
    EXPECT_EQ(after.z, -1);
}

}  // namespace
