/*
 * Drives the shared Director frame by frame with recording services and simulated input.
 * Construction purges the old director, plugs in this object's renderer, platform and audio
 * player, and then takes over the log. Gestures alternate dispatcher events with step(), which
 * moves the manual clock and the director by the same dt. Lookups walk the node tree from the
 * running scene unless given a root.
 */
#include "stage/testkit/TestStage.hpp"

#include <algorithm>
#include <functional>

#include "stage/input/AccelerometerDispatcher.hpp"
#include "stage/input/KeypadDispatcher.hpp"
#include "stage/input/TouchDispatcher.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"

namespace stage::testkit {

TestStage::TestStage(Size framePixels, std::string resourceRoot) {
    Director::purge();
    Director& d = Director::shared();
    d.setFrameSize(framePixels);
    d.setRenderer(&renderer_);
    d.setPlatform(&platform_);
    d.setAudioPlayer(&audio_);
    if (!resourceRoot.empty()) FileSystem::shared().setResourceRoot(std::move(resourceRoot));
    // Set last, so lines logged during the set-up above still go to the previous sink.
    previousSink_ = setLogSink(this);
}

TestStage::~TestStage() {
    // The director holds pointers to this object's members, so it is purged while they still
    // exist. The sink is restored afterwards, so lines logged by the purge still land in logs_.
    Director::purge();
    setLogSink(previousSink_);
}

Size TestStage::winSize() const {
    return Director::shared().getWinSize();
}
Vec2 TestStage::center() const {
    const Size s = winSize();
    return {s.width / 2, s.height / 2};
}

void TestStage::run(Scene* scene) {
    Director& d = Director::shared();
    if (d.getRunningScene())
        d.replaceScene(scene);
    else
        d.runWithScene(scene);
    step();
}

void TestStage::step(float dt) {
    // The sample goes out before the clock moves, so it carries the time at which the frame
    // starts.
    deliverSensor();
    platform_.advance(dt);
    Director::shared().step(dt);
}

void TestStage::runFor(float seconds, float dt) {
    // Whole frames: a runFor(0.8) at 60 fps is 48 frames.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient of 47.999 still gives
    // 48. Under half a frame, nothing runs.
    for (int i = 0; i < frames; ++i) step(dt);
}

void TestStage::touchDown(int id, Vec2 at) {
    Director::shared().touchDispatcher().began({{id, at}});
}
void TestStage::touchMove(int id, Vec2 at) {
    Director::shared().touchDispatcher().moved({{id, at}});
}
void TestStage::touchUp(int id, Vec2 at) {
    Director::shared().touchDispatcher().ended({{id, at}});
}
void TestStage::touchCancel(int id, Vec2 at) {
    Director::shared().touchDispatcher().cancelled({{id, at}});
}

// No frame follows the release, so anything it leaves for the next frame needs another step() from
// the caller.
void TestStage::tap(Vec2 at) {
    touchDown(0, at);
    step();
    touchUp(0, at);
}

void TestStage::drag(Vec2 from, Vec2 to, float seconds, bool release) {
    touchDown(0, from);
    // At least one move is sent, even for zero seconds. For 0.05 seconds there are 3 frames, with
    // f at 1/3, 2/3 and 1.
    const int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
    for (int i = 1; i <= frames; ++i) {
        step();
        const float f = static_cast<float>(i) / static_cast<float>(frames);
        touchMove(0, from + (to - from) * f);
    }
    // Without the release, finger 0 stays down at `to` and the test can go on with touchMove() or
    // touchUp().
    if (release) touchUp(0, to);
}

void TestStage::pinch(Vec2 a0, Vec2 b0, Vec2 a1, Vec2 b1, float seconds) {
    auto& touches = Director::shared().touchDispatcher();
    touches.began({{0, a0}, {1, b0}});
    const int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
    for (int i = 1; i <= frames; ++i) {
        step();
        const float f = static_cast<float>(i) / static_cast<float>(frames);
        touches.moved({{0, a0 + (a1 - a0) * f}, {1, b0 + (b1 - b0) * f}});
    }
    touches.ended({{0, a1}, {1, b1}});
}

void TestStage::press(Key key) {
    if (key == Key::Back)
        Director::shared().keypadDispatcher().backClicked();
    else
        Director::shared().keypadDispatcher().menuClicked();
}

void TestStage::tilt(double x, double y, double z) {
    // The zero timestamp is a placeholder: deliverSensor() stamps the reading anew each frame.
    reading_ = {x, y, z, 0};
    sensorOn_ = true;
}

void TestStage::deliverSensor() {
    if (!sensorOn_) return;
    reading_.timestamp = platform_.monotonicSeconds();
    Director::shared().accelerometer().deliver(reading_);
}

void TestStage::accelerometerSamples(const Acceleration& reading, int count) {
    const Acceleration saved = reading_;
    const bool wasOn = sensorOn_;
    for (int i = 0; i < count; ++i) {
        // Delivered here instead of through step(), which would add the tilt() reading as a second
        // sample in the same frame. The timestamp stays the caller's.
        Director::shared().accelerometer().deliver(reading);
        platform_.advance(kFrame);
        Director::shared().step(kFrame);
    }
    reading_ = saved;
    sensorOn_ = wasOn;
}

void TestStage::shake(float seconds) {
    const int samples = std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
    // Even samples are +2 and odd ones -2, so 0.1 seconds gives 6 samples, starting with +2.
    for (int i = 0; i < samples; ++i) accelerometerSamples({i % 2 ? -2.0 : 2.0, 0, -1, 0}, 1);
}

bool TestStage::logged(const std::string& line) const {
    // Compares whole lines; a part of a line does not match.
    return std::find(logs_.begin(), logs_.end(), line) != logs_.end();
}

void TestStage::write(const std::string& line) {
    logs_.push_back(line);
}

// Depth first, with a parent tested before its children and siblings in child order, so the first
// match is the same on every call for an unchanged tree. Null when no scene runs.
Node* TestStage::findIn(Node* root, const std::function<bool(Node*)>& pred) {
    if (!root) root = Director::shared().getRunningScene();
    if (!root) return nullptr;
    if (pred(root)) return root;
    for (const auto& child : root->getChildren())
        if (Node* hit = findIn(child.get(), pred)) return hit;
    return nullptr;
}

Sprite* TestStage::findSprite(const std::string& sourceName, Node* root) {
    // The static_cast holds because the predicate accepts a node only after its dynamic_cast to
    // Sprite succeeded.
    return static_cast<Sprite*>(findNode(
        [&](Node* n) {
            auto* s = dynamic_cast<Sprite*>(n);
            return s && s->getSourceName() == sourceName;
        },
        root));
}

bool TestStage::isShown(const Node* node) {
    if (!node || !node->isRunning()) return false;
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace stage::testkit
