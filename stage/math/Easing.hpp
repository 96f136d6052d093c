// Easing: pure functions that reshape progress t (0..1). Every one gives exactly 0
// at t = 0 and exactly 1 at t = 1, so eased "to" actions land on their targets.
//
//     easeIn(0.5f, 3);      // 0.125: a drop covers 1/8 of its way in the first half
//     easeBackOut(0.8f);    // > 1: overshoots, then settles
#pragma once

#include <cmath>

namespace stage {

inline constexpr float kBackOvershoot = 1.70158f;

// t^rate: slow start, fastest at the end.
[[nodiscard]] inline float easeIn(float t, float rate) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::pow(t, rate);
}

// t^(1/rate): fast start, slow end.
[[nodiscard]] inline float easeOut(float t, float rate) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::pow(t, 1 / rate);
}

// t²((s + 1)t − s): dips below 0 first, then speeds to 1.
[[nodiscard]] inline float easeBackIn(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}

// u²((s + 1)u + s) + 1 with u = t − 1: overshoots past 1, then settles.
[[nodiscard]] inline float easeBackOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = kBackOvershoot;
    const float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

}  // namespace stage
