/*
 * Produces the game's accelerometer samples at a fixed rate from keys, a gamepad, a device sensor
 * or a scripted value. Events and key calls only store state; tick() turns elapsed time into whole
 * sample periods, and for each sample() picks one source: shake, face-down, tilt, script, then
 * sensor. One gamepad is used at a time, and one with a working motion sensor replaces the
 * device's own.
 */
#include "stage/sdl/SdlMotion.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "stage/core/Log.hpp"

namespace stage {

namespace {
constexpr int kMaxSamplesPerTick = 6;  // after a long hitch, do not flood the game
}

SdlMotion::~SdlMotion() {
    closeSensors();
}

// Both handles end up null, so a second call does nothing and openSensors() can start over.
void SdlMotion::closeSensors() {
    closeController();
    if (sensor_) SDL_SensorClose(sensor_);
    sensor_ = nullptr;
}

void SdlMotion::openController(int deviceIndex) {
    if (controller_ || !SDL_IsGameController(deviceIndex)) return;
    controller_ = SDL_GameControllerOpen(deviceIndex);
    if (!controller_) return;
    const char* name = SDL_GameControllerName(controller_);
    // Having the sensor is not enough: SDL delivers no readings until it is enabled, and that call
    // can fail. The stick is then all this pad offers.
    padHasSensor_ = SDL_GameControllerHasSensor(controller_, SDL_SENSOR_ACCEL) &&
                    SDL_GameControllerSetSensorEnabled(controller_, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
    if (padHasSensor_) {
        log("accelerometer: using the motion sensor of \"%s\"", name ? name : "gamepad");
        if (sensor_) SDL_SensorClose(sensor_);
        sensor_ = nullptr;
    } else {
        log("gamepad \"%s\": its left stick tilts", name ? name : "gamepad");
    }
}

void SdlMotion::closeController() {
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    padHasSensor_ = false;
    // The last reading and stick position are dropped with the pad; otherwise sample() would go on
    // tilting by them after it is unplugged.
    padReading_.reset();
    stickX_ = stickY_ = 0;
}

bool SdlMotion::isOurController(SDL_JoystickID id) const {
    return controller_ && id == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
}

// Gamepads go first because a pad with a motion sensor makes the second loop unnecessary. A sensor
// that fails to open leaves sensor_ null, and the next one is tried.
void SdlMotion::openSensors() {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) openController(i);
    for (int i = 0; i < SDL_NumSensors() && !padHasSensor_ && !sensor_; ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        sensor_ = SDL_SensorOpen(i);
        if (sensor_) log("accelerometer: using the sensor \"%s\"", SDL_SensorGetName(sensor_));
    }
}

void SdlMotion::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            openController(event.cdevice.which);  // a device index here
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is an instance id, unlike the index in the added event, so it can be
            // compared with the open pad's.
            if (isOurController(event.cdevice.which)) closeController();
            break;
        case SDL_CONTROLLERAXISMOTION: {
            if (!isOurController(event.caxis.which)) break;
            const int v = event.caxis.value;
            // SDL's range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
            const double travel = std::abs(v) < kStickDeadZone ? 0.0 : std::clamp(v / 32767.0, -1.0, 1.0);
            // SDL's stick y grows downwards; pushed up tilts the top edge down.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = travel;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -travel;
            break;
        }
        case SDL_CONTROLLERSENSORUPDATE:
            if (isOurController(event.csensor.which) && event.csensor.sensor == SDL_SENSOR_ACCEL) {
                const float* d = event.csensor.data;
                // The pad's y and z change places on the way to the game's axes. A reading of one
                // g along the pad's y, (0, 9.80665, 0), becomes (0, 0, -1), the same as a device
                // lying face up.
                padReading_ = Acceleration{-d[0] / SDL_STANDARD_GRAVITY, d[2] / SDL_STANDARD_GRAVITY,
                                           -d[1] / SDL_STANDARD_GRAVITY, 0};
            }
            break;
        default:
            break;
    }
}

void SdlMotion::setKey(KeyAction action, bool down) {
    switch (action) {
        case KeyAction::TiltLeft:
            left_ = down;
            break;
        case KeyAction::TiltRight:
            right_ = down;
            break;
        case KeyAction::TiltUp:
            up_ = down;
            break;
        case KeyAction::TiltDown:
            down_ = down;
            break;
        case KeyAction::FaceDown:
            faceDown_ = down;
            break;
        default:
            break;
    }
}

// Clears the keys but not the tilt they built up, which eases back to level over the next samples.
void SdlMotion::releaseKeys() {
    left_ = right_ = up_ = down_ = faceDown_ = false;
}

// Overlapping shakes do not add up: the longer remaining time counts.
void SdlMotion::shake(double seconds) {
    shakeLeft_ = std::max(shakeLeft_, seconds);
}

// A gamepad reading goes before the device sensor. None when there is neither or SDL cannot read
// the sensor.
std::optional<Acceleration> SdlMotion::sensorReading() const {
    if (padReading_) return padReading_;
    float v[3] = {0, 0, 0};
    if (!sensor_ || SDL_SensorGetData(sensor_, v, 3) != 0) return std::nullopt;
    // SDL reports the specific force in m/s²; the game wants gravity's direction in g.
    return Acceleration{-v[0] / SDL_STANDARD_GRAVITY, -v[1] / SDL_STANDARD_GRAVITY,
                        -v[2] / SDL_STANDARD_GRAVITY, 0};
}

Acceleration SdlMotion::sample() {
    // Moves by one step towards the target and stops exactly on it, so a released tilt does reach
    // 0 and lets the script or sensor take over.
    auto approach = [](double value, double target) {
        const double step = kTiltRate * kSamplePeriod;
        return value < target ? std::min(value + step, target) : std::max(value - step, target);
    };
    // Opposite keys cancel out. The easing runs even while a shake or face-down wins below, so the
    // tilt is up to date when they end.
    const double keysX = (right_ ? 1.0 : 0.0) - (left_ ? 1.0 : 0.0);
    const double keysY = (up_ ? 1.0 : 0.0) - (down_ ? 1.0 : 0.0);
    tiltX_ = approach(tiltX_, std::clamp(keysX + stickX_, -1.0, 1.0));
    tiltY_ = approach(tiltY_, std::clamp(keysY + stickY_, -1.0, 1.0));

    Acceleration a;
    if (shakeLeft_ > 0) {
        shakeLeft_ -= kSamplePeriod;
        a = {kShakeG * shakeSign_, 0, -1, 0};
        // The sign flips with each sample, so the game sees a jolt from side to side rather than a
        // steady pull.
        shakeSign_ = -shakeSign_;
    } else if (faceDown_) {
        a = {0, 0, 1, 0};
    } else if (tiltX_ != 0 || tiltY_ != 0) {
        const double len = std::hypot(tiltX_, tiltY_);
        // Keeps the vector at length 1: a tilt of (0.6, 0) gives z = -0.8, and (1, 1) is scaled to
        // about (0.71, 0.71) with z near 0. The max() stops rounding from handing sqrt a negative
        // number.
        const double x = len > 1 ? tiltX_ / len : tiltX_, y = len > 1 ? tiltY_ / len : tiltY_;
        a = {x, y, -std::sqrt(std::max(0.0, 1 - x * x - y * y)), 0};
    } else if (scripted_) {
        a = *scripted_;
    } else if (auto s = sensorReading()) {
        a = *s;
    }
    a.timestamp = time_;
    return a;
}

// Appends to `samples` without clearing it. Time short of a full period stays in pending_ for the
// next call.
void SdlMotion::tick(double dt, std::vector<Acceleration>& samples) {
    pending_ += dt;
    int n = 0;
    // The small slack keeps exactly one sample per 1/60 s frame despite rounding.
    while (pending_ >= kSamplePeriod - 1e-9) {
        pending_ -= kSamplePeriod;
        time_ += kSamplePeriod;
        // Periods beyond the cap still use up pending_ and advance time_, so the backlog does not
        // spill into later ticks. A 0.2 s hitch at 1/60 s spans 12 periods: 6 give samples, the
        // rest are dropped without moving the tilt or the shake on.
        if (n++ < kMaxSamplesPerTick) samples.push_back(sample());
    }
}

}  // namespace stage
