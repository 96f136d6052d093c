#include "web/ScreenMotion.hpp"

namespace knotwork::web {

stage::Acceleration screenSample(double ax, double ay, double az, int angleDegrees, double timestamp) {
    // Device axes to screen axes: the picture is turned by the angle, so its x axis is
    // the device's turned by the same angle (exact quarter turns, no rounding).
    const int quarter = ((angleDegrees % 360 + 360) % 360 + 45) / 90 % 4;
    double sx = ax, sy = ay;
    switch (quarter) {
        case 1:
            sx = -ay;
            sy = ax;
            break;
        case 2:
            sx = -ax;
            sy = -ay;
            break;
        case 3:
            sx = ay;
            sy = -ax;
            break;
        default:
            break;
    }
    stage::Acceleration sample;
    sample.x = -sx / kGravity;
    sample.y = -sy / kGravity;
    sample.z = -az / kGravity;
    sample.timestamp = timestamp;
    return sample;
}

}  // namespace knotwork::web
