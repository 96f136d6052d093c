// Touch handlers. A single-touch handler claims a touch by returning true from
// touchBegan and then receives that touch's moves and its end or cancel. A
// multi-touch handler gets sets of touches (in order of finger arrival) for
// every phase, minus the touches a swallowing single-touch handler claimed.
#pragma once

#include <vector>

namespace stage {

class Touch;
using TouchList = std::vector<Touch*>;

class SingleTouchDelegate {
  public:
    virtual ~SingleTouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) { return false; }
    virtual void touchMoved(Touch* touch) {}
    virtual void touchEnded(Touch* touch) {}
    virtual void touchCancelled(Touch* touch) {}
};

class MultiTouchDelegate {
  public:
    virtual ~MultiTouchDelegate() = default;
    virtual void touchesBegan(const TouchList& touches) {}
    virtual void touchesMoved(const TouchList& touches) {}
    virtual void touchesEnded(const TouchList& touches) {}
    virtual void touchesCancelled(const TouchList& touches) {}
};

}  // namespace stage
