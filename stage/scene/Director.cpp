#include "stage/scene/Director.hpp"

#include <algorithm>
#include <cassert>

#include "stage/actions/ActionManager.hpp"
#include "stage/core/AutoreleasePool.hpp"
#include "stage/input/AccelerometerDispatcher.hpp"
#include "stage/input/KeypadDispatcher.hpp"
#include "stage/input/TouchDispatcher.hpp"
#include "stage/platform/HeadlessPlatform.hpp"
#include "stage/platform/RecordingAudioPlayer.hpp"
#include "stage/platform/Renderer.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/resources/TextureCache.hpp"
#include "stage/resources/TrueTypeMetrics.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Scheduler.hpp"

namespace stage {

namespace {

Director* g_director = nullptr;

// Used until the host installs its own services.
RecordingAudioPlayer& fallbackAudio() {
    static RecordingAudioPlayer audio;
    return audio;
}
HeadlessPlatform& fallbackPlatform() {
    static HeadlessPlatform platform;
    return platform;
}

}  // namespace

Director& Director::shared() {
    if (!g_director) g_director = new Director();
    return *g_director;
}

bool Director::hasInstance() {
    return g_director != nullptr;
}

void Director::purge() {
    if (!g_director) return;
    Director* d = g_director;
    // A scene still waiting for its switch never entered: it is cleaned up all the
    // same, or what it holds outlives the director.
    if (Ref<Scene> pending = std::move(d->next_))
        if (pending.get() != d->running_.get()) pending->cleanup();
    if (Ref<Scene> old = d->running_) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        d->running_ = nullptr;
    }
    AutoreleasePool::current().drain();
    d->touches_->removeAll();
    d->keypad_->removeAll();
    d->accel_->removeAll();
    d->frames_->removeAll();
    d->textures_->removeAll();
    d->scheduler_->clear();
    d->actions_->clear();
    AutoreleasePool::current().drain();
    g_director = nullptr;
    delete d;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      touches_(std::make_unique<TouchDispatcher>()),
      keypad_(std::make_unique<KeypadDispatcher>()),
      accel_(std::make_unique<AccelerometerDispatcher>()),
      frames_(std::make_unique<SpriteFrameCache>()),
      textures_(std::make_unique<TextureCache>()),
      defaultFonts_(std::make_unique<TrueTypeMetrics>()) {
    scheduler_->setActionManager(actions_.get());
}

Director::~Director() = default;

namespace {
// Pixels per design unit for a frame under a design resolution.
float scaleFor(Size framePixels, Size design, ResolutionPolicy policy) {
    if (policy == ResolutionPolicy::FixedHeight && framePixels.height > 0 && design.height > 0)
        return framePixels.height / design.height;
    return 1.0f;
}
}  // namespace

Size Director::designSizeFor(Size framePixels) {
    const Director* d = g_director;
    const float s = d ? scaleFor(framePixels, d->design_, d->policy_) : 1.0f;
    return {framePixels.width / s, framePixels.height / s};
}

Vec2 Director::framePointToDesign(Vec2 pixelYDown, Size framePixels) {
    const Director* d = g_director;
    const float s = d ? scaleFor(framePixels, d->design_, d->policy_) : 1.0f;
    return {pixelYDown.x / s, (framePixels.height - pixelYDown.y) / s};
}

void Director::setDesignResolution(Size design, ResolutionPolicy policy) {
    design_ = design;
    policy_ = policy;
    if (!hasView_) frame_ = design;
    updateView();
}

void Director::setFrameSize(Size pixels) {
    frame_ = pixels;
    hasView_ = true;
    updateView();
}

void Director::updateView() {
    scale_ = scaleFor(frame_, design_, policy_);
    winSize_ = {frame_.width / scale_, frame_.height / scale_};
}

AudioPlayer& Director::audio() const {
    return audio_ ? *audio_ : fallbackAudio();
}
Platform& Director::platform() const {
    return platform_ ? *platform_ : fallbackPlatform();
}
FontMetrics& Director::fontMetrics() const {
    return fonts_ ? *fonts_ : *defaultFonts_;
}

void Director::runWithScene(Scene* scene) {
    next_ = scene;
}
void Director::replaceScene(Scene* scene) {
    next_ = scene;
}

void Director::setRunningSceneDirectly(Scene* scene) {
    running_ = scene;
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    if (!paused_) return;
    paused_ = false;
    resetDelta_ = true;
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::startAnimation() {
    animating_ = true;
    resetDelta_ = true;
}

void Director::end() {
    ended_ = true;
}

void Director::switchScene() {
    Ref<Scene> old = running_;
    Ref<Scene> incoming = std::move(next_);
    next_ = nullptr;
    // The old scene leaves and is cleaned up completely before the new one enters:
    // leaving steps stop music and unload sheets the next scene loads again.
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    running_ = incoming;
    if (incoming) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop() {
    if (!animating_ || ended_) return;
    const double now = platform().monotonicSeconds();
    float dt = 0;
    if (resetDelta_) {
        resetDelta_ = false;
    } else {
        dt = static_cast<float>(std::clamp(now - lastTime_, 0.0, static_cast<double>(kMaxFrameDelta)));
    }
    lastTime_ = now;
    step(dt);
}

void Director::step(float dt) {
    if (next_) switchScene();
    if (!paused_) {
        // While paused, lastTime_ still moves in mainLoop, and resume resets it.
        gameTime_ += dt;
        scheduler_->tick(dt);
    }
    drawScene();
    ++frames_count_;
    AutoreleasePool::current().drain();
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame(winSize_);
    if (running_) running_->visit(*renderer_, AffineTransform::identity(), 255);
    renderer_->endFrame();
}

}  // namespace stage
