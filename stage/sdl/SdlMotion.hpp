// SdlMotion: the accelerometer of the desktop game, 60 samples a second (the
// framework's fixed rate), in g, as the gravity direction in the picture's axes.
//
// Where the reading comes from, first match wins:
//   1. a shake burst (S key, or a script's `shake T`): strong samples, x alternating
//      +2 g / -2 g;
//   2. falling (Space held): weightless, (0, 0, 0);
//   3. face down (F held): (0, 0, +1);
//   4. arrow keys held: x and y move towards ±1 g (a full tilt takes 0.25 s) and z
//      follows so that the reading stays 1 g long; released keys level off again;
//   5. a reading set by a script (`accel X Y Z`);
//   6. a gamepad's or the device's accelerometer, when SDL finds one;
//   7. lying still, face up: (0, 0, -1).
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
    static constexpr double kTiltRate = 4.0;  // g per second while an arrow is held
    static constexpr double kShakeG = 2.0;

    SdlMotion() = default;
    ~SdlMotion();
    SdlMotion(const SdlMotion&) = delete;
    SdlMotion& operator=(const SdlMotion&) = delete;

    // Looks for motion sensors (needs SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR).
    void openSensors();
    void closeSensors();
    // Gamepads that come and go.
    void handleEvent(const SDL_Event& event);
    [[nodiscard]] bool hasSensor() const { return controller_ || sensor_; }

    // Tilt keys, face down and falling, held or released.
    void setKey(KeyAction action, bool down);
    void releaseKeys();
    void shake(double seconds);
    void setReading(double x, double y, double z) { scripted_ = Acceleration{x, y, z, 0}; }

    // Moves time on by `dt` and appends the samples that fell due.
    void tick(double dt, std::vector<Acceleration>& samples);

  private:
    Acceleration sample();
    std::optional<Acceleration> sensorReading() const;

    bool left_ = false, right_ = false, up_ = false, down_ = false, faceDown_ = false, falling_ = false;
    double tiltX_ = 0, tiltY_ = 0;
    double shakeLeft_ = 0;
    int shakeSign_ = 1;
    double pending_ = 0;
    double time_ = 0;
    std::optional<Acceleration> scripted_;
    SDL_GameController* controller_ = nullptr;
    SDL_Sensor* sensor_ = nullptr;
};

}  // namespace stage
