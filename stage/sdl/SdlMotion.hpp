// SdlMotion: the accelerometer on the SDL host, 60 samples a second (the
// framework's fixed rate), in g, as the gravity direction in the picture's axes.
//
// Where the reading comes from, first match wins:
//   1. a shake burst (the shake key, or a script's `shake T`): strong samples, x
//      alternating +2 g / -2 g;
//   2. face down (its key held): (0, 0, +1);
//   3. tilt keys held or a gamepad's left stick pushed: x and y move towards ±1 g
//      (a full tilt takes 0.25 s; a stick pushed half way tilts half as far) and z
//      follows so that the reading stays 1 g long; released, they level off again;
//   4. a reading set by a script (`accel X Y Z`);
//   5. a gamepad's motion sensor, or else the device's accelerometer, when SDL finds
//      one;
//   6. lying still, face up: (0, 0, -1).
//
// A gamepad held level in both hands stands for the phone lying face up with its top
// edge away from the player: its right side lowered tilts right (x > 0), its far edge
// lowered tilts up (y > 0), upside down is face down (z = +1). SDL's gamepad axes are
// x right, y up and z towards the player, in m/s² of specific force, so the game's
// reading is (-x, z, -y) / g. Its readings and stick arrive as SDL events.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "stage/input/Acceleration.hpp"
#include "stage/sdl/SdlKeyTable.hpp"

namespace stage {

class SdlMotion {
  public:
    static constexpr double kSamplePeriod = 1.0 / kAccelerometerRate;
    static constexpr double kTiltRate = 4.0;  // g per second while a tilt key is held
    static constexpr double kShakeG = 2.0;
    // Stick travel (of 32767) below this counts as centred: sticks rarely rest at 0.
    static constexpr int kStickDeadZone = 8000;

    SdlMotion() = default;
    ~SdlMotion();
    SdlMotion(const SdlMotion&) = delete;
    SdlMotion& operator=(const SdlMotion&) = delete;

    // Opens the first gamepad (its motion sensor switched on when it has one) and,
    // when no gamepad has a motion sensor, the device's accelerometer (needs
    // SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR).
    void openSensors();
    void closeSensors();
    // Gamepads that come and go, their stick and their motion readings.
    void handleEvent(const SDL_Event& event);
    [[nodiscard]] bool hasSensor() const { return padHasSensor_ || sensor_; }
    [[nodiscard]] bool hasGamepad() const { return controller_ != nullptr; }

    // Tilt keys and face down, held or released.
    void setKey(KeyAction action, bool down);
    void releaseKeys();
    void shake(double seconds);
    void setReading(double x, double y, double z) { scripted_ = Acceleration{x, y, z, 0}; }

    // Moves time on by `dt` and appends the samples that fell due.
    void tick(double dt, std::vector<Acceleration>& samples);

  private:
    Acceleration sample();
    std::optional<Acceleration> sensorReading() const;
    void openController(int deviceIndex);
    void closeController();
    [[nodiscard]] bool isOurController(SDL_JoystickID id) const;

    bool left_ = false, right_ = false, up_ = false, down_ = false, faceDown_ = false;
    double tiltX_ = 0, tiltY_ = 0;
    double stickX_ = 0, stickY_ = 0;  // -1 to 1, y up
    std::optional<Acceleration> padReading_;
    bool padHasSensor_ = false;
    double shakeLeft_ = 0;
    int shakeSign_ = 1;
    double pending_ = 0;
    double time_ = 0;
    std::optional<Acceleration> scripted_;
    SDL_GameController* controller_ = nullptr;
    SDL_Sensor* sensor_ = nullptr;
};

}  // namespace stage
