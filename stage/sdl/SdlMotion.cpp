#include "stage/sdl/SdlMotion.hpp"

#include <algorithm>
#include <cmath>

#include "stage/core/Log.hpp"

namespace stage {

namespace {
constexpr int kMaxSamplesPerTick = 6;  // after a long hitch, do not flood the game
}

SdlMotion::~SdlMotion() {
    closeSensors();
}

void SdlMotion::closeSensors() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (sensor_) SDL_SensorClose(sensor_);
    controller_ = nullptr;
    sensor_ = nullptr;
}

void SdlMotion::openSensors() {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* gc = SDL_GameControllerOpen(i);
        if (gc && SDL_GameControllerHasSensor(gc, SDL_SENSOR_ACCEL) &&
            SDL_GameControllerSetSensorEnabled(gc, SDL_SENSOR_ACCEL, SDL_TRUE) == 0) {
            controller_ = gc;
            log("accelerometer: using the motion sensor of \"%s\"", SDL_GameControllerName(gc));
        } else if (gc) {
            SDL_GameControllerClose(gc);
        }
    }
    for (int i = 0; i < SDL_NumSensors() && !controller_ && !sensor_; ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        sensor_ = SDL_SensorOpen(i);
        if (sensor_) log("accelerometer: using the sensor \"%s\"", SDL_SensorGetName(sensor_));
    }
}

void SdlMotion::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED && !controller_) {
        openSensors();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller_ &&
               event.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_))) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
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
        case KeyAction::FreeFall:
            falling_ = down;
            break;
        default:
            break;
    }
}

void SdlMotion::releaseKeys() {
    left_ = right_ = up_ = down_ = faceDown_ = falling_ = false;
}

void SdlMotion::shake(double seconds) {
    shakeLeft_ = std::max(shakeLeft_, seconds);
}

std::optional<Acceleration> SdlMotion::sensorReading() const {
    float v[3] = {0, 0, 0};
    const bool ok = controller_ ? SDL_GameControllerGetSensorData(controller_, SDL_SENSOR_ACCEL, v, 3) == 0
                    : sensor_   ? SDL_SensorGetData(sensor_, v, 3) == 0
                                : false;
    if (!ok) return std::nullopt;
    // SDL reports the specific force in m/s²; the game wants gravity's direction in g.
    return Acceleration{-v[0] / SDL_STANDARD_GRAVITY, -v[1] / SDL_STANDARD_GRAVITY,
                        -v[2] / SDL_STANDARD_GRAVITY, 0};
}

Acceleration SdlMotion::sample() {
    auto approach = [](double value, double target) {
        const double step = kTiltRate * kSamplePeriod;
        return value < target ? std::min(value + step, target) : std::max(value - step, target);
    };
    tiltX_ = approach(tiltX_, (right_ ? 1.0 : 0.0) - (left_ ? 1.0 : 0.0));
    tiltY_ = approach(tiltY_, (up_ ? 1.0 : 0.0) - (down_ ? 1.0 : 0.0));

    Acceleration a;
    if (shakeLeft_ > 0) {
        shakeLeft_ -= kSamplePeriod;
        a = {kShakeG * shakeSign_, 0, -1, 0};
        shakeSign_ = -shakeSign_;
    } else if (falling_) {
        a = {0, 0, 0, 0};
    } else if (faceDown_) {
        a = {0, 0, 1, 0};
    } else if (tiltX_ != 0 || tiltY_ != 0) {
        const double len = std::hypot(tiltX_, tiltY_);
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

void SdlMotion::tick(double dt, std::vector<Acceleration>& samples) {
    pending_ += dt;
    int n = 0;
    // The small slack keeps exactly one sample per 1/60 s frame despite rounding.
    while (pending_ >= kSamplePeriod - 1e-9) {
        pending_ -= kSamplePeriod;
        time_ += kSamplePeriod;
        if (n++ < kMaxSamplesPerTick) samples.push_back(sample());
    }
}

}  // namespace stage
