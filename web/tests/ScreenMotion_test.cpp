#include "web/ScreenMotion.hpp"

#include <gtest/gtest.h>

namespace knotwork::web {
namespace {

constexpr double g = kGravity;

struct Pose {
    const char* name;
    double ax, ay, az;  // what the browser reports, m/s², device axes
    int angle;          // screen.orientation.angle
    double x, y, z;     // the game's reading, in g, picture axes
};

class ScreenMotionPoses : public testing::TestWithParam<Pose> {};

TEST_P(ScreenMotionPoses, GravityInThePicturesAxes) {
    const Pose& p = GetParam();
    const stage::Acceleration a = screenSample(p.ax, p.ay, p.az, p.angle, 2.5);
    EXPECT_NEAR(a.x, p.x, 1e-9) << p.name;
    EXPECT_NEAR(a.y, p.y, 1e-9) << p.name;
    EXPECT_NEAR(a.z, p.z, 1e-9) << p.name;
    EXPECT_DOUBLE_EQ(a.timestamp, 2.5);
}

// A phone held in landscape with its top to the left (angle 90): lowering the
// picture's right edge lowers the phone's bottom edge, so gravity runs along the
// device's -y and the reaction the sensor reports along +y.
INSTANTIATE_TEST_SUITE_P(
    Poses, ScreenMotionPoses,
    testing::Values(Pose{"flat face up", 0, 0, g, 0, 0, 0, -1}, Pose{"flat face down", 0, 0, -g, 0, 0, 0, 1},
                    Pose{"flat face up, landscape", 0, 0, g, 90, 0, 0, -1},
                    Pose{"portrait, right edge lowered", -g, 0, 0, 0, 1, 0, 0},
                    Pose{"portrait, standing upright", 0, g, 0, 0, 0, -1, 0},
                    Pose{"landscape 90, right edge of the picture lowered", 0, g, 0, 90, 1, 0, 0},
                    Pose{"landscape 90, standing on its long edge", g, 0, 0, 90, 0, -1, 0},
                    Pose{"landscape 270, right edge of the picture lowered", 0, -g, 0, 270, 1, 0, 0},
                    Pose{"landscape -90 is 270", 0, -g, 0, -90, 1, 0, 0},
                    Pose{"upside down, right edge lowered", g, 0, 0, 180, 1, 0, 0},
                    Pose{"free fall", 0, 0, 0, 90, 0, 0, 0}));

}  // namespace
}  // namespace knotwork::web
