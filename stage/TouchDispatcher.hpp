// TouchDispatcher: turns platform finger events into handler calls.
//
// For each event: single-touch handlers first, in ascending priority (lower asks
// first), the later-registered first among equal priorities; then multi-touch
// handlers in ascending priority with the touches no swallowing handler claimed.
// Only a claimed touch reaches its handler's moved/ended/cancelled. Registration
// changes during an event apply after it; a handler removed mid-touch gets no more
// events for it, and one added mid-touch does not get touches already down.
// Handlers that are also Objects are retained while an event is delivered, so a
// button may destroy its own menu.
//
//     director.touchDispatcher().addSingle(this, /*priority*/ 0, /*swallows*/ false);
#pragma once

#include <memory>
#include <vector>

#include "stage/Ref.hpp"
#include "stage/Touch.hpp"
#include "stage/TouchDelegate.hpp"
#include "stage/Vec2.hpp"

namespace stage {

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();

    void addSingle(SingleTouchDelegate* handler, int priority, bool swallows);
    void addMulti(MultiTouchDelegate* handler, int priority);
    void removeSingle(SingleTouchDelegate* handler);
    void removeMulti(MultiTouchDelegate* handler);
    void removeAll();
    [[nodiscard]] bool isRegistered(const SingleTouchDelegate* handler) const;
    [[nodiscard]] bool isRegistered(const MultiTouchDelegate* handler) const;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    // Platform events, in design points. Ids are the platform's finger ids.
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

    // Fingers down now, in order of arrival.
    [[nodiscard]] TouchList touchesDown() const;

private:
    void finish(const std::vector<Point>& points, bool cancel);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool enabled_ = true;
};

}  // namespace stage
