/*
 * Plays parsed commands by calling a ScriptHost, moved along by one beforeFrame call per frame.
 * Each call first carries on the command still running, through advance, and once that is done
 * starts the following ones until one needs more frames. start sends the opening events and sets
 * the end time or frame count that advance reads later. After `quit` or the last command the host
 * is told to quit once, and further calls do nothing.
 */
#include "desktop/ScriptRunner.hpp"

#include <algorithm>
#include <cmath>

namespace knotwork {

namespace {

using Kind = ScriptCommand::Kind;
using stage::TouchPhase;
using stage::Vec2;

// Time comparisons allow for the rounding of a clock that counts frames.
constexpr double kSlack = 1e-6;

// The point a share f of the way along, from 0 at the first point to 1 at the second.
Vec2 lerp(double x0, double y0, double x1, double y1, double f) {
    return {static_cast<float>(x0 + (x1 - x0) * f), static_cast<float>(y0 + (y1 - y0) * f)};
}

}  // namespace

void ScriptRunner::beforeFrame(double now) {
    if (finished_) return;
    // A command that ends here does not use up the frame: the next one starts in the same call, so
    // the up of one tap and the down of the next can share a frame.
    if (active_) {
        if (!advance(now)) return;
        active_ = nullptr;
    }
    while (next_ < commands_.size()) {
        const ScriptCommand& c = commands_[next_++];
        line_ = c.line;
        if (c.kind == Kind::Quit) break;
        if (!start(c, now)) {
            // Points into commands_, which must not grow or shrink while a command is running.
            active_ = &c;
            return;
        }
    }
    finished_ = true;
    host_.quit();
}

bool ScriptRunner::start(const ScriptCommand& c, double now) {
    const auto& n = c.numbers;
    // No bounds check: it relies on parseScriptLine having matched the number count to the kind.
    auto at = [&](std::size_t i) { return Vec2(static_cast<float>(n[i]), static_cast<float>(n[i + 1])); };
    switch (c.kind) {
        case Kind::Wait:
            until_ = now + c.seconds();
            // A wait of 0 is over at once and costs no frame.
            return c.seconds() <= kSlack;
        case Kind::Tap:
            host_.touches(TouchPhase::Began, {{0, at(0)}});
            frame_ = 0;
            frames_ = 1;
            return false;
        case Kind::Down:
            host_.touches(TouchPhase::Began, {{c.finger, at(0)}});
            return true;
        case Kind::Move:
            host_.touches(TouchPhase::Moved, {{c.finger, at(0)}});
            return true;
        case Kind::Up:
            host_.touches(TouchPhase::Ended, {{c.finger, at(0)}});
            return true;
        case Kind::Cancel:
            host_.touches(TouchPhase::Cancelled, {{c.finger, at(0)}});
            return true;
        case Kind::Drag:
            host_.touches(TouchPhase::Began, {{0, at(0)}});
            frame_ = 0;
            // One move a frame at 60 a second: 0.5 s gives 30 moves. A drag of 0 s still gets one,
            // so that it reaches its end point.
            frames_ = std::max(1, static_cast<int>(std::lround(c.seconds() * 60)));
            return false;
        case Kind::Pinch:
            // Numbers 0 to 3 are the path of finger 0, and 4 to 7 that of finger 1.
            host_.touches(TouchPhase::Began, {{0, at(0)}, {1, at(4)}});
            frame_ = 0;
            frames_ = std::max(1, static_cast<int>(std::lround(c.seconds() * 60)));
            return false;
        case Kind::Accel:
            host_.accel(n[0], n[1], n[2]);
            return true;
        case Kind::Shake:
            host_.shake(c.seconds());
            until_ = now + c.seconds();
            return c.seconds() <= kSlack;
        case Kind::Key:
            host_.key(c.name == "back"   ? stage::KeyAction::Back
                      : c.name == "menu" ? stage::KeyAction::Menu
                                         : stage::KeyAction::Confirm);
            return true;
        case Kind::Background:
            host_.background();
            return true;
        case Kind::Foreground:
            host_.foreground();
            return true;
        case Kind::Notify:
            host_.notify(c.name, c.argument);
            return true;
        case Kind::Shot:
            host_.shot(c.name);
            return true;
        case Kind::Quit:
            return true;
    }
    return true;
}

bool ScriptRunner::advance(double now) {
    const ScriptCommand& c = *active_;
    const auto& n = c.numbers;
    switch (c.kind) {
        case Kind::Wait:
        case Kind::Shake:
            // Sixty steps of 1/60 may add up to slightly less than 1; without the slack a wait of
            // 1 s could then last a frame too long.
            return now + kSlack >= until_;
        case Kind::Tap:
            host_.touches(TouchPhase::Ended, {{0, {static_cast<float>(n[0]), static_cast<float>(n[1])}}});
            return true;
        case Kind::Drag: {
            // Counted up before the division: with 30 frames the first move is at 1/30, since the
            // down already marked the start, and the last is at 1. Progress follows the calls, not
            // `now`.
            const double f = static_cast<double>(++frame_) / frames_;
            const Vec2 p = lerp(n[0], n[1], n[2], n[3], f);
            host_.touches(TouchPhase::Moved, {{0, p}});
            if (frame_ < frames_) return false;
            host_.touches(TouchPhase::Ended, {{0, p}});
            return true;
        }
        case Kind::Pinch: {
            const double f = static_cast<double>(++frame_) / frames_;
            const Vec2 a = lerp(n[0], n[1], n[2], n[3], f), b = lerp(n[4], n[5], n[6], n[7], f);
            host_.touches(TouchPhase::Moved, {{0, a}, {1, b}});
            if (frame_ < frames_) return false;
            host_.touches(TouchPhase::Ended, {{0, a}, {1, b}});
            return true;
        }
        default:
            return true;
    }
}

}  // namespace knotwork
