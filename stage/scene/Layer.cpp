/*
 * Ties a node's input registrations to its time on the stage. The keypad and accelerometer setters
 * record a flag and touch the Director's dispatchers only while the layer runs; onEnter registers
 * from the flags, and onExit removes the layer but leaves them set. The destructor removes it from
 * every dispatcher once more.
 */
#include "stage/scene/Layer.hpp"

#include "stage/input/AccelerometerDispatcher.hpp"
#include "stage/input/TouchDispatcher.hpp"
#include "stage/scene/Director.hpp"

namespace stage {

Layer::Layer() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

Layer::~Layer() {
    // Without this check shared() would create a new Director: purge clears the instance before
    // deleting the old one.
    if (!Director::hasInstance()) return;
    Director& d = Director::shared();
    d.touchDispatcher().removeSingle(this);
    d.touchDispatcher().removeMulti(this);
    d.keypadDispatcher().remove(this);
    d.accelerometer().remove(this);
}

Layer* Layer::create() {
    return makeAutoreleased<Layer>();
}

bool Layer::init() {
    setContentSize(Director::shared().getWinSize());
    return true;
}

void Layer::onEnter() {
    Node::onEnter();
    Director& d = Director::shared();
    if (keypad_) d.keypadDispatcher().add(this);
    if (accelerometer_) d.accelerometer().add(this);
}

void Layer::onExit() {
    Director& d = Director::shared();
    d.keypadDispatcher().remove(this);
    d.accelerometer().remove(this);
    // No flag records touch registration, so a layer that comes back to the stage has to register
    // again.
    unregisterTouch();
    Node::onExit();
}

void Layer::setKeypadEnabled(bool on) {
    if (keypad_ == on) return;
    keypad_ = on;
    if (!isRunning()) return;
    if (on)
        Director::shared().keypadDispatcher().add(this);
    else
        Director::shared().keypadDispatcher().remove(this);
}

void Layer::setAccelerometerEnabled(bool on) {
    if (accelerometer_ == on) return;
    accelerometer_ = on;
    if (!isRunning()) return;
    if (on)
        Director::shared().accelerometer().add(this);
    else
        Director::shared().accelerometer().remove(this);
}

void Layer::registerSingleTouch(int priority, bool swallows) {
    Director::shared().touchDispatcher().addSingle(this, priority, swallows);
}

void Layer::registerMultiTouch(int priority) {
    Director::shared().touchDispatcher().addMulti(this, priority);
}

void Layer::unregisterTouch() {
    Director& d = Director::shared();
    d.touchDispatcher().removeSingle(this);
    d.touchDispatcher().removeMulti(this);
}

}  // namespace stage
