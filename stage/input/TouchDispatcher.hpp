// TouchDispatcher: turns platform finger events into handler calls.
//
// For each event: single-touch handlers first, in ascending priority (lower asks
// first), the later-registered first among equal priorities; then multi-touch
// handlers in ascending priority (in order of registration among equals).
//
// - A single-touch handler claims a touch by returning true from touchBegan; only a
//   claimed touch reaches its touchMoved/touchEnded/touchCancelled. A swallowing
//   claimant takes the touch away from every later handler, in every phase of it.
// - A multi-touch handler sees the touches that began while it was registered and
//   that no swallowing handler took. Its moved set lists all of those still down,
//   in order of arrival, and it gets one whenever any of them moved.
// - Every move event moves every finger that is down: a finger the event does not
//   name keeps its place, so its previous location catches up and its delta is zero.
//   Single-touch handlers get touchMoved only for the fingers the event names.
// - Registration changes during an event apply after it; a handler removed mid-touch
//   gets no more events for it, and one added mid-touch never gets touches already
//   down. Handlers that are also Objects are retained while they are called, so a
//   button may destroy its own menu.
// - While disabled (during a scene transition) nothing is delivered; fingers are
//   still tracked, and a finger that began while disabled stays unseen to the end.
// - A finished touch object stays valid until the end of the frame.
//
//     auto& touches = Director::shared().touchDispatcher();
//     touches.addSingle(this, /*priority*/ 0, /*swallows*/ false);
//     touches.began({{0, {100, 200}}});       // platform finger 0 went down
//     touches.moved({{0, {120, 200}}});
//     touches.ended({{0, {120, 200}}});
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "stage/core/Ref.hpp"
#include "stage/input/Touch.hpp"
#include "stage/input/TouchDelegate.hpp"
#include "stage/math/Vec2.hpp"

namespace stage {

class TouchDispatcher {
  public:
    TouchDispatcher();
    ~TouchDispatcher();

    // Registering a handler that is already registered changes nothing.
    void addSingle(SingleTouchDelegate* handler, int priority, bool swallows);
    void addMulti(MultiTouchDelegate* handler, int priority);
    void removeSingle(SingleTouchDelegate* handler);
    void removeMulti(MultiTouchDelegate* handler);
    void removeAll();
    [[nodiscard]] bool isRegistered(const SingleTouchDelegate* handler) const;
    [[nodiscard]] bool isRegistered(const MultiTouchDelegate* handler) const;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    // Platform events, in design points. Ids are the platform's finger ids; a began
    // for a finger already down first cancels the stale touch, and events for fingers
    // not down are ignored.
    struct Point {
        int id;
        Vec2 location;
    };
    void began(const std::vector<Point>& points);
    void moved(const std::vector<Point>& points);
    void ended(const std::vector<Point>& points);
    void cancelled(const std::vector<Point>& points);
    // Cancels every finger that is down (the app goes to the background).
    void cancelAll();
    // The handlers for which `which` says yes let go of the fingers they hold: each
    // gets touchCancelled (touchesCancelled) for them now and no more events for those
    // fingers, which stay down for everybody else. Handlers that are not Objects are
    // never chosen. A screen uses it when a dialog opens over parts of it that are
    // still being touched.
    void releaseHeld(const std::function<bool(Object*)>& which);

    // Fingers down now, in order of arrival.
    [[nodiscard]] TouchList touchesDown() const;

  private:
    void finish(const std::vector<Point>& points, bool cancel);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool enabled_ = true;
};

}  // namespace stage
