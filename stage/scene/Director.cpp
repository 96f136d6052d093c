#include "stage/scene/Director.hpp"

#include <algorithm>
#include <cassert>

#include "stage/actions/ActionManager.hpp"
#include "stage/core/AutoreleasePool.hpp"
#include "stage/core/TimeTolerance.hpp"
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
      textures_(std::make_unique<TextureCache>()),
      frames_(std::make_unique<SpriteFrameCache>(*textures_)),
      defaultFonts_(std::make_unique<TrueTypeMetrics>()) {
    scheduler_->setActionManager(actions_.get());
}

Director::~Director() = default;

void Director::setRenderer(Renderer* r) {
    renderer_ = r;
    textures_->setRenderer(r);
}

namespace {
// The visible size a scene gets in a frame under a design resolution.
Size visibleSizeFor(Size framePixels, Size design, ResolutionPolicy policy, float minWidth, float maxWidth) {
    if (policy != ResolutionPolicy::FixedHeight || framePixels.height <= 0 || design.height <= 0)
        return framePixels;
    float width = framePixels.width * design.height / framePixels.height;
    if (minWidth > 0) width = std::max(width, minWidth);
    if (maxWidth > 0) width = std::min(width, maxWidth);
    return {width, design.height};
}
}  // namespace

Size Director::designSizeFor(Size framePixels) {
    const Director* d = g_director;
    if (!d) return framePixels;
    return visibleSizeFor(framePixels, d->design_, d->policy_, d->minWidth_, d->maxWidth_);
}

Vec2 Director::framePointToDesign(Vec2 pixelYDown, Size framePixels) {
    return frameViewport(framePixels).toDesignUnclamped(pixelYDown);
}

Viewport Director::frameViewport(Size framePixels) {
    const Director* d = g_director;
    if (!d) return Viewport::fit(framePixels, framePixels);
    // Before any scene is up, the frame is seen as the first scene will see it.
    const bool sceneUp = d->running_ || d->next_;
    return Viewport::fit(sceneUp ? d->drawnSize() : designSizeFor(framePixels), framePixels);
}

void Director::setDesignResolution(Size design, ResolutionPolicy policy) {
    design_ = design;
    policy_ = policy;
    if (!hasView_) frame_ = design;
    updateView();
}

void Director::setVisibleWidthRange(float minWidth, float maxWidth) {
    minWidth_ = minWidth;
    maxWidth_ = maxWidth;
    updateView();
}

void Director::setFrameSize(Size pixels) {
    frame_ = pixels;
    hasView_ = true;
    updateView();
}

void Director::updateView() {
    // A scene on the stage, or one made and waiting, keeps its size; only the
    // picture's scale and bands follow the frame.
    if (!running_ && !next_) winSize_ = designSizeFor(frame_);
}

Size Director::takeSizeForNewScene() {
    winSize_ = designSizeFor(frame_);
    return winSize_;
}

Size Director::drawnSize() const {
    // A scene made without init has no size of its own: the window's then.
    if (running_ && running_->getVisibleSize().width > 0) return running_->getVisibleSize();
    return winSize_;
}

Viewport Director::viewport() const {
    return Viewport::fit(drawnSize(), frame_);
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
    // What the old scene fetched ahead was for this switch: from now on a picture the
    // new scene does not take goes like any other.
    textures_->forgetFetchedAhead();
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
    // The incoming scene was laid out at its own size, whatever was made since.
    if (incoming && incoming->getVisibleSize().width > 0) winSize_ = incoming->getVisibleSize();
    if (incoming) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
    // The pictures only the old scene drew go with it; those the new one drew from
    // the cache as it entered stay.
    old = nullptr;
    textures_->removeUnusedTextures();
    // A sheet loaded for the whole run keeps its pixels only while a screen draws it.
    frames_->releaseUndrawnPictures();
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

double Director::secondsUntilNextChange() const {
    if (next_) return 0;
    if (paused_ || !animating_ || ended_) return kNeverDue;
    if (accel_->hasHandlers() || !touches_->touchesDown().empty()) return 0;
    return scheduler_->secondsUntilDue();
}

void Director::step(float dt) {
    if (next_) switchScene();
    if (!paused_) {
        // While paused, lastTime_ still moves in mainLoop, and resume resets it.
        gameTime_ += dt;
        scheduler_->tick(dt);
    }
    drawScene();
    ++frameCount_;
    AutoreleasePool::current().drain();
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame(drawnSize());
    if (running_) running_->visit(*renderer_, AffineTransform::identity(), 255);
    renderer_->endFrame();
}

}  // namespace stage
