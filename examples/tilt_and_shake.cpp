// A level played by tilting and shaking the phone.
//
// The layer takes accelerometer samples (60 a second, in g, gravity's direction in
// the picture's axes: face up reads (0, 0, -1)). Tilting the right edge down gives
// x > 0 and rolls the stone to the right; a shake is a run of samples well over 1 g,
// counted in a row so that one bump of the hand does not count. A stone that leaves
// the road, or cracks, clears the way.
//
// Runs headless: the samples go through the director's accelerometer dispatcher as
// the platform would send them; the exit code says whether both tricks worked.
#include <cmath>
#include <cstdio>

#include "stage/input/AccelerometerDispatcher.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/LayerColor.hpp"
#include "stage/scene/Scene.hpp"

using namespace stage;

namespace {

constexpr float kRoadRight = 1340;
constexpr float kRollPerSample = 12;  // design units a sample per g of tilt
constexpr double kShakeG = 1.8;       // a sample this strong is part of a shake
constexpr int kShakeSamples = 6;      // ... and this many in a row make one

class TiltLevel : public Layer {
  public:
    static TiltLevel* create() { return makeAutoreleased<TiltLevel>(); }
    bool init() override {
        if (!Layer::init()) return false;
        stone_ = LayerColor::create({128, 128, 128, 255}, 60, 60);
        stone_->setPosition({640, 200});
        addChild(stone_);
        setAccelerometerEnabled(true);  // takes effect when the layer enters the stage
        return true;
    }
    void didAccelerate(const Acceleration& a) override {
        if (cleared_) return;
        const double strength = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
        strong_ = strength > kShakeG ? strong_ + 1 : 0;
        if (strong_ >= kShakeSamples) return clear("the shake cracked the stone");
        // Only a steady tilt rolls the stone; a shaking hand leaves it where it is.
        if (strong_ > 0) return;
        Vec2 at = stone_->getPosition();
        at.x += static_cast<float>(a.x) * kRollPerSample;
        stone_->setPosition(at);
        if (at.x > kRoadRight) clear("the stone rolled off the road");
    }
    [[nodiscard]] bool cleared() const { return cleared_; }
    [[nodiscard]] float stoneX() const { return stone_->getPosition().x; }
    void reset() {
        cleared_ = false;
        strong_ = 0;
        stone_->setPosition({640, 200});
    }

  private:
    void clear(const char* how) {
        std::printf("  cleared: %s\n", how);
        cleared_ = true;
    }

    LayerColor* stone_ = nullptr;
    int strong_ = 0;
    bool cleared_ = false;
};

}  // namespace

int main() {
    Director& director = Director::shared();
    director.setFrameSize({1340, 640});
    Scene* scene = Scene::create();
    TiltLevel* level = TiltLevel::create();
    scene->addChild(level);
    director.runWithScene(scene);
    director.step(1.0f / 60);

    AccelerometerDispatcher& sensor = director.accelerometer();
    double t = 0;
    auto feed = [&](int samples, double x, double y, double z) {
        for (int i = 0; i < samples; ++i) {
            sensor.deliver({x, y, z, t});
            t += 1 / kAccelerometerRate;
            director.step(1.0f / 60);
        }
    };

    std::printf("lying flat for half a second\n");
    feed(30, 0, 0, -1);
    std::printf("  the stone is at x = %.0f\n", level->stoneX());
    std::printf("the right edge lowered (x = 0.5 g) for two seconds\n");
    feed(120, 0.5, 0, -0.87);
    const bool rolled = level->cleared();

    level->reset();
    std::printf("one bump of the hand: three strong samples\n");
    feed(3, 2.5, 0, -1);
    feed(10, 0, 0, -1);
    std::printf("  cleared: %s\n", level->cleared() ? "yes" : "no");
    std::printf("a shake: strong samples back and forth for a sixth of a second\n");
    for (int i = 0; i < 5; ++i) feed(2, i % 2 ? -2.5 : 2.5, 0, -1);
    const bool shaken = level->cleared();

    Director::purge();
    return rolled && shaken ? 0 : 1;
}
