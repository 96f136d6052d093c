// Layer: a node that takes input: touches, the back and menu keys, the accelerometer.
//
// Its origin sits at its position, whatever its anchor. Its own init sets its size to
// the window's; a layer whose init is skipped still works (size zero, flags off).
// The keypad and accelerometer flags may be set before the layer is on the stage:
// they take effect when it enters and are dropped (but remembered) when it leaves.
// Touch registration is explicit; leaving the stage also ends it, so a layer never
// gets touches while off the stage.
//
//     bool MyLayer::init() {
//         if (!Layer::init()) return false;
//         setKeypadEnabled(true);
//         return true;
//     }
//     void MyLayer::onEnter() { Layer::onEnter(); registerSingleTouch(0, false); }
#pragma once

#include "stage/input/Acceleration.hpp"
#include "stage/input/KeypadDispatcher.hpp"
#include "stage/input/TouchDelegate.hpp"
#include "stage/scene/Node.hpp"

namespace stage {

class Layer : public Node,
              public SingleTouchDelegate,
              public MultiTouchDelegate,
              public KeypadDelegate,
              public AccelerometerDelegate {
  public:
    static Layer* create();
    ~Layer() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;

    void setKeypadEnabled(bool on);
    [[nodiscard]] bool isKeypadEnabled() const { return keypad_; }
    void setAccelerometerEnabled(bool on);
    [[nodiscard]] bool isAccelerometerEnabled() const { return accelerometer_; }

    void registerSingleTouch(int priority, bool swallows);
    void registerMultiTouch(int priority);
    // Ends both kinds of touch registration; harmless when there is none.
    void unregisterTouch();

    void didAccelerate(const Acceleration& sample) override {}

    Layer();

  private:
    bool keypad_ = false;
    bool accelerometer_ = false;
};

}  // namespace stage
