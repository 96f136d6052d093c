// Acceleration: one accelerometer sample, in g, in the axes of the picture on
// screen: x to the right, y up, z out of the screen towards the viewer. It is the
// direction of gravity: lying face up reads (0, 0, -1), face down (0, 0, +1), the
// right edge lowered gives x > 0, free fall about (0, 0, 0).
//
// Samples arrive at a fixed rate of 60 per second (kAccelerometerRate), between frames.
#pragma once

namespace stage {

inline constexpr double kAccelerometerRate = 60.0;

struct Acceleration {
    double x = 0;
    double y = 0;
    double z = -1;
    double timestamp = 0;
};

class AccelerometerDelegate {
  public:
    virtual ~AccelerometerDelegate() = default;
    virtual void didAccelerate(const Acceleration& sample) = 0;
};

}  // namespace stage
