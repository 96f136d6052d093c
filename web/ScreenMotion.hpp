// ScreenMotion: the browser's motion sensor in the game's terms.
//
// A devicemotion event gives accelerationIncludingGravity in m/s² in the device's own
// axes (x right and y up along the screen held in its natural orientation, z out of
// the screen), as the reaction to gravity: lying flat, face up, it reads (0, 0, +9.8).
// The game wants the direction of gravity in g in the axes of the picture on screen,
// which the browser turns with the device: (−a / g), turned by the screen's
// orientation angle (0, 90, 180 or 270, the angle the picture is turned
// counter-clockwise to stay upright), so lying flat face up reads (0, 0, −1) and, in
// landscape, the edge the player lowers is the side of the picture that goes down.
#pragma once

#include "stage/input/Acceleration.hpp"

namespace knotwork::web {

constexpr double kGravity = 9.81;

// `angleDegrees` is screen.orientation.angle (window.orientation on older browsers;
// -90 is taken as 270).
[[nodiscard]] stage::Acceleration screenSample(double ax, double ay, double az, int angleDegrees,
                                               double timestamp);

}  // namespace knotwork::web
