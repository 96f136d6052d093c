// kTimeEpsilon: how far a sum of frame times may fall short of a round time and
// still count as there.
//
// Frame times are floats, and their sums drift: 48 frames of 1/60 s add up, in
// float, to a little less than 0.8 s. Timers and actions keep their clocks in
// double and compare with this slack, so a 0.8 s timer and a 0.8 s move both end
// in the 48th frame.
//
//     if (elapsed + kTimeEpsilon >= duration) finish();
#pragma once

namespace stage {

inline constexpr double kTimeEpsilon = 1e-6;
// "Never" for the seconds until something is due.
inline constexpr double kNeverDue = 1e30;

}  // namespace stage
