// TestStage: a headless director with a manual clock and player-like input, for
// tests that play the game the way a person would.
//
//     stage::testkit::TestStage stage;                // 1340 x 640, English
//     stage.run(GameSceneDifferentLayer::scene());
//     stage.tap(stage.center() + Vec2(-316, -123));   // the car
//     stage.runFor(7);
//     EXPECT_TRUE(stage.renderer().hasText("..."));
//
// Every frame is Director::step with a fixed dt (1/60 s unless given). Input goes
// to the dispatchers between frames, as a platform delivers it. The accelerometer
// delivers one sample a frame (60 a second, the framework's fixed rate) of the
// reading set by tilt(). The destructor purges the director and its caches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "stage/core/Log.hpp"
#include "stage/input/Acceleration.hpp"
#include "stage/math/Size.hpp"
#include "stage/math/Vec2.hpp"
#include "stage/platform/HeadlessPlatform.hpp"
#include "stage/platform/RecordingAudioPlayer.hpp"
#include "stage/platform/RecordingRenderer.hpp"

namespace stage {
class Node;
class Scene;
class Sprite;
}  // namespace stage

namespace stage::testkit {

enum class Key { Back, Menu };

class TestStage : public LogSink {
  public:
    static constexpr float kFrame = 1.0f / 60;

    explicit TestStage(Size framePixels = {1340, 640}, std::string resourceRoot = "");
    ~TestStage() override;
    TestStage(const TestStage&) = delete;
    TestStage& operator=(const TestStage&) = delete;

    // --- services ---
    [[nodiscard]] RecordingRenderer& renderer() { return renderer_; }
    [[nodiscard]] HeadlessPlatform& platform() { return platform_; }
    [[nodiscard]] RecordingAudioPlayer& audio() { return audio_; }
    [[nodiscard]] Size winSize() const;
    [[nodiscard]] Vec2 center() const;

    // --- time ---
    // Schedules `scene` and runs one frame so that it is on the stage.
    void run(Scene* scene);
    void step(float dt = kFrame);
    void runFor(float seconds, float dt = kFrame);
    // Steps until `done()` or `maxSeconds` pass; returns whether done() became true.
    template <class F>
    bool runUntil(F done, float maxSeconds, float dt = kFrame) {
        for (float t = 0; t < maxSeconds; t += dt) {
            if (done()) return true;
            step(dt);
        }
        return done();
    }

    // --- touches (design points, y up) ---
    void touchDown(int id, Vec2 at);
    void touchMove(int id, Vec2 at);
    void touchUp(int id, Vec2 at);
    void touchCancel(int id, Vec2 at);
    // Down, one frame, up.
    void tap(Vec2 at);
    // Finger 0 from `from` to `to` over `seconds`, one move a frame, then up.
    void drag(Vec2 from, Vec2 to, float seconds, bool release = true);
    // Fingers 0 and 1 together, both moving in every event, then both up.
    void pinch(Vec2 a0, Vec2 b0, Vec2 a1, Vec2 b1, float seconds);

    // --- keys and sensors ---
    void press(Key key);
    // The reading from now on (one sample each frame until changed).
    void tilt(double x, double y, double z);
    // Delivers `count` samples of `reading`, one a frame.
    void accelerometerSamples(const Acceleration& reading, int count);
    // Strong alternating x samples for `seconds` (|x| = 2 g).
    void shake(float seconds);

    // --- what a player sees ---
    [[nodiscard]] const std::vector<std::string>& logLines() const { return logs_; }
    [[nodiscard]] bool logged(const std::string& line) const;
    void clearLog() { logs_.clear(); }
    // First node under `root` (the running scene when null) matching `pred`.
    template <class P>
    Node* findNode(P pred, Node* root = nullptr);
    // A visible-or-not sprite made from this frame or file name.
    [[nodiscard]] Sprite* findSprite(const std::string& sourceName, Node* root = nullptr);
    // Whether the node and all its ancestors are visible and it is on the stage.
    [[nodiscard]] static bool isShown(const Node* node);

    void write(const std::string& line) override;

  private:
    Node* findIn(Node* root, const std::function<bool(Node*)>& pred);
    void deliverSensor();

    RecordingRenderer renderer_;
    HeadlessPlatform platform_;
    RecordingAudioPlayer audio_;
    LogSink* previousSink_ = nullptr;
    std::vector<std::string> logs_;
    Acceleration reading_;
    bool sensorOn_ = false;
};

template <class P>
Node* TestStage::findNode(P pred, Node* root) {
    return findIn(root, std::function<bool(Node*)>(pred));
}

}  // namespace stage::testkit
