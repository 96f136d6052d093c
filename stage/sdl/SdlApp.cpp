#include "stage/sdl/SdlApp.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "stage/core/Log.hpp"
#include "stage/input/AccelerometerDispatcher.hpp"
#include "stage/input/KeypadDispatcher.hpp"
#include "stage/input/TouchDispatcher.hpp"
#include "stage/scene/Application.hpp"
#include "stage/scene/Director.hpp"
#include "stage/sdl/SdlOverlay.hpp"

namespace stage {

SdlApp::SdlApp(SdlAppConfig config) : config_(std::move(config)) {}

SdlApp::~SdlApp() {
    close();
}

bool SdlApp::open() {
    openedAt_ = std::chrono::steady_clock::now();
    // Headless means no window system at all, whatever the environment says; GL then
    // draws on EGL through the offscreen driver.
    if (config_.headless) SDL_setenv("SDL_VIDEODRIVER", config_.gl ? "offscreen" : "dummy", 1);
    // Real touch screens give real fingers; no mouse copies of them and no touches
    // made up from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The game reads keys, never typed text, so X's input method need not first read
    // the locale's whole compose table (thousands of lines, a character at a time:
    // about a tenth of the time to the first frame). A compose file the player names
    // is still read.
    if (!config_.headless) SDL_setenv("XCOMPOSEFILE", "/dev/null", /*overwrite*/ 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        warn("sdl: cannot start video: %s", SDL_GetError());
        return false;
    }
    started_ = true;
    if (!config_.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0)
        log("sdl: no gamepads or sensors: %s", SDL_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    if (!openRenderer()) return false;

    platform_ = std::make_unique<SdlPlatform>(config_.language, config_.writablePath);
    platform_->useManualClock(config_.headless);
    // Finding the sound device waits for the first frame: the window shows sooner.
    audio_ = std::make_unique<SdlAudioPlayer>(config_.headless, SdlAudioPlayer::Opening::Later);
    if (!config_.headless) motion_.openSensors();
    auto overlay = [this](Renderer& r, Size window) {
        if (const auto mark = input_.secondFingerMark()) overlay::fingerMark(r, mark->at, mark->down);
        notice_.draw(r, window);
        help_.draw(r, window);
        platform_->messageBoxes().draw(r, window);
    };
#ifdef KNOTWORK_GL
    if (gl_) gl_->renderer().setOverlay(overlay);
#endif
    if (renderer_) renderer_->setOverlay(overlay);

    Director& director = Director::shared();
    director.setRenderer(&renderer());
    textMetrics_ = std::make_unique<SdlTextMetrics>();
    director.setFontMetrics(textMetrics_.get());
    director.setAudioPlayer(audio_.get());
    director.setPlatform(platform_.get());
    updateGeometry();
    return true;
}

void SdlApp::close() {
    if (!started_) return;
    closedAt_ = clock();
    started_ = false;
    // Each frame logs its first refusal only: the whole count, once, for whoever looks.
    if (renderer_ && renderer_->totalStats().refusedCalls > 0)
        warn("renderer: %d draw calls refused in this run", renderer_->totalStats().refusedCalls);
    // Scenes leaving may still play or stop sounds: the services go after them.
    Director::purge();
    textMetrics_.reset();
    motion_.closeSensors();
    renderer_.reset();
#ifdef KNOTWORK_GL
    gl_.reset();
#endif
    audio_.reset();
    platform_.reset();
    window_.close();
    IMG_Quit();
    SDL_Quit();
}

// The pointer is kept, not owned, so the application must outlive the frames: enterBackground()
// and enterForeground() call it. It is set before run() starts.
bool SdlApp::launch(Application& app) {
    app_ = &app;
    return app.run();
}

// Headless time is counted, not measured: after 90 frames it is 90 / 60 = 1.5 s, however long they
// took. It is 0 when open() has started SDL but not yet made the platform.
double SdlApp::clock() const {
    if (!started_) return closedAt_;
    if (config_.headless) return static_cast<double>(frames_) * kHeadlessFrame;
    return platform_ ? platform_->monotonicSeconds() : 0;
}

bool SdlApp::openRenderer() {
    if (!openDrawing()) return false;
    if (!config_.headless && !config_.icon.empty()) window_.setIcon(config_.icon);
    return true;
}

bool SdlApp::openDrawing() {
    if (config_.gl) {
#ifdef KNOTWORK_GL
        SdlGlOutput::requestEs2Attributes();
        if (window_.open(config_.title, config_.width, config_.height, /*opengl*/ true))
            gl_ = SdlGlOutput::create(window_.sdlWindow(), config_.paced && !config_.headless);
        if (gl_) {
            gl_->renderer().setDrawOnlyCapturedFrames(config_.headless);
            // A window keeps showing its last frame: a frame that changes nothing is
            // neither drawn nor swapped.
            gl_->renderer().setSkipUnchangedFrames(!config_.headless);
            gl_->renderer().setRedrawOnlyChanges(!config_.headless);
            log("renderer: OpenGL ES 2 on %s", gl_->rendererName().c_str());
            return true;
        }
        // A machine without ES 2 still plays: SDL's renderer draws instead.
        log("renderer: no OpenGL ES 2 here; drawing with SDL's renderer");
        window_.close();
        SDL_GL_ResetAttributes();
        if (config_.headless) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        }
#else
        log("renderer: no OpenGL ES 2 in this build; drawing with SDL's renderer");
#endif
    }
    if (config_.headless) {
        renderer_ = SdlRenderer::createOffscreen(config_.width, config_.height);
        if (renderer_) renderer_->setDrawOnlyCapturedFrames(true);
    } else if (window_.open(config_.title, config_.width, config_.height)) {
        renderer_ = SdlRenderer::createForWindow(window_.sdlWindow(), config_.paced);
        // As on GL: a window keeps showing its last frame, so a repeat of it is not drawn.
        if (renderer_) {
            renderer_->setSkipUnchangedFrames(renderer_->isBatching());
            renderer_->setRedrawOnlyChanges(renderer_->isBatching());
            // Where GLX can show boxes of the back buffer, small changes cost small copies.
            if (renderer_->isBatching())
                renderer_->setBoxPresenter(GlxBoxPresenter::find(window_.sdlWindow()));
        }
    }
    return renderer_ != nullptr;
}

Renderer& SdlApp::renderer() {
#ifdef KNOTWORK_GL
    if (gl_) return gl_->renderer();
#endif
    return *renderer_;
}

bool SdlApp::usesGl() const {
#ifdef KNOTWORK_GL
    return gl_ != nullptr;
#else
    return false;
#endif
}

Size SdlApp::outputSize() const {
#ifdef KNOTWORK_GL
    if (gl_) return gl_->outputSize();
#endif
    return renderer_->outputSize();
}

void SdlApp::captureNextFrame(std::string path) {
#ifdef KNOTWORK_GL
    if (gl_) return gl_->renderer().captureNextFrame(std::move(path));
#endif
    renderer_->captureNextFrame(std::move(path));
}

bool SdlApp::lastCaptureSucceeded() const {
#ifdef KNOTWORK_GL
    if (gl_) return gl_->renderer().lastCaptureSucceeded();
#endif
    return renderer_->lastCaptureSucceeded();
}

// Gives the input both sizes, so that it can map window points to output pixels; on a dense
// display they differ, say 1340 x 640 points on 2680 x 1280 pixels. Headless, the pixel size
// serves as both. The director hears of it only when it has no view yet or the pixel size really
// changed.
void SdlApp::updateGeometry() {
#ifdef KNOTWORK_GL
    if (gl_) gl_->activate();
#endif
    const Size pixels = outputSize();
    const Size points = config_.headless ? pixels : window_.sizeInPoints();
    input_.setGeometry(points, pixels);
    Director& director = Director::shared();
    if (!director.hasView() || !(director.getFrameSize() == pixels)) director.setFrameSize(pixels);
}

void SdlApp::pace() {
    if (config_.headless || !config_.paced) return;
    // With vsync the present already waits; without it (no display, Xvfb) this does.
    const double now = platform_->monotonicSeconds();
    const double interval = Director::shared().getAnimationInterval();
    if (frameStart_ >= 0 && now - frameStart_ < interval)
        SDL_Delay(static_cast<Uint32>((interval - (now - frameStart_)) * 1000));
    if (frameStart_ >= 0 && lastFrameUnchanged()) {
        // Awake again when the next change is due (never before: the frame then steps
        // over it), at the latest after kLongestNap; an event (input, the window) ends
        // the sleep at once and stays queued for the frame.
        double due = Director::shared().secondsUntilNextChange();
        if (inputForecast_) due = std::min(due, inputForecast_());
        // However near the change: a frame woken before it would show nothing new, and
        // the next one comes a whole interval later. A millisecond over, for the wait
        // counts whole milliseconds and may end up to one early.
        const double nap = std::min(due, kLongestNap) - (platform_->monotonicSeconds() - frameStart_);
        if (nap > 0) {
            if (due <= kLongestNap) changeDueAt_ = frameStart_ + due;
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(nap * 1000)) + 1);
        }
    }
    frameStart_ = platform_->monotonicSeconds();
}

void SdlApp::noteLateness() {
    const double now = platform_->monotonicSeconds();
    if (!lastFrameUnchanged()) {
        const double late = now - changeDueAt_;
        ++lateness_.changes;
        if (late > 1.0 / 60) ++lateness_.lateFrames;
        lateness_.worstSeconds = std::max(lateness_.worstSeconds, late);
        changeDueAt_ = -1;
    } else if (now >= changeDueAt_) {
        changeDueAt_ = -1;  // came and showed nothing new
    }
}

bool SdlApp::lastFrameUnchanged() const {
#ifdef KNOTWORK_GL
    if (gl_) return gl_->renderer().lastFrameSkipped();
#endif
    return renderer_ && renderer_->lastFrameSkipped();
}

bool SdlApp::runFrame() {
    if (quit_ || !started_) return false;
    pace();
    if (config_.headless) platform_->setManualClock(clock());
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    if (beforeFrame_) beforeFrame_();

    Director& director = Director::shared();
    const double now = clock();
    const double dt = config_.headless ? kHeadlessFrame : now - lastClock_;
    lastClock_ = now;
    samples_.clear();
    motion_.tick(dt, samples_);
    notice_.tick(dt);
    if (director.isAnimating()) {
        for (const Acceleration& sample : samples_) director.accelerometer().deliver(sample);
        if (observer_ && !samples_.empty()) observer_->samples(samples_);
    }
    director.mainLoop();
    frameEndedAt_ = std::chrono::steady_clock::now();
    if (changeDueAt_ >= 0) noteLateness();
    if (frames_++ == 0) {
        startupSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - openedAt_).count();
        audio_->openDevice();
    }
    if (director.hasEnded()) quit_ = true;
    return !quit_;
}

// Events of this window end here, known or not; the rest go to motion_ first and then to input_.
void SdlApp::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        quit_ = true;
        return;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == window_.id()) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                forgetShownFrame();
                updateGeometry();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
                forgetShownFrame();
                break;
            // Minimising a window can bring both events, and restoring it both of the opposite
            // ones; the background_ flag lets only the first of each pair through.
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                enterBackground();
                break;
            case SDL_WINDOWEVENT_RESTORED:
                forgetShownFrame();
                enterForeground();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                enterForeground();
                break;
            case SDL_WINDOWEVENT_CLOSE:
                quit_ = true;
                break;
            default:
                break;
        }
        return;
    }
    motion_.handleEvent(event);
    input_.handle(event);
}

void SdlApp::forgetShownFrame() {
#ifdef KNOTWORK_GL
    // The window system may have spoilt the picture on screen: the next frame is drawn.
    if (gl_) gl_->renderer().forgetShownFrame();
#endif
    if (renderer_) renderer_->forgetShownFrame();
}

void SdlApp::enterBackground() {
    if (background_) return;
    background_ = true;
    if (observer_) observer_->background();
    Director::shared().touchDispatcher().cancelAll();
    input_.reset();
    if (app_) app_->didEnterBackground();
}

void SdlApp::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (observer_) observer_->foreground();
    if (app_) app_->willEnterForeground();
}

void SdlApp::touches(TouchPhase phase, const std::vector<TouchDispatcher::Point>& points) {
    lastInputAt_ = std::chrono::steady_clock::now();
    if (observer_) observer_->touches(phase, points);
    // The player's first tap takes the card away, so what it opens (the store, a
    // level's guide) is not half hidden under it.
    if (phase == TouchPhase::Ended && !points.empty()) notice_.hide();
    Director& director = Director::shared();
    if (!director.isAnimating() || !platform_) return;  // not running yet
    SdlMessageBox& box = platform_->messageBoxes();
    const Size win = director.getWinSize();
    std::vector<TouchDispatcher::Point> game;
    for (const TouchDispatcher::Point& p : points) {
        bool taken = false;
        switch (phase) {
            case TouchPhase::Began:
                taken = box.touchBegan(p.id, p.location, win);
                break;
            case TouchPhase::Moved:
                taken = box.touchMoved(p.id, p.location, win);
                break;
            case TouchPhase::Ended:
                taken = box.touchEnded(p.id, p.location, win);
                break;
            case TouchPhase::Cancelled:
                taken = box.touchCancelled(p.id);
                break;
        }
        if (!taken) game.push_back(p);
    }
    if (game.empty()) return;
    TouchDispatcher& touches = director.touchDispatcher();
    switch (phase) {
        case TouchPhase::Began:
            touches.began(game);
            break;
        case TouchPhase::Moved:
            touches.moved(game);
            break;
        case TouchPhase::Ended:
            touches.ended(game);
            break;
        case TouchPhase::Cancelled:
            touches.cancelled(game);
            break;
    }
}

void SdlApp::keyAction(KeyAction action) {
    lastInputAt_ = std::chrono::steady_clock::now();
    if (observer_) observer_->key(action);
    Director& director = Director::shared();
    switch (action) {
        case KeyAction::Back:
            // Like a system dialog: the back key closes an open box and goes no further.
            if (platform_->messageBoxes().close()) break;
            if (director.isAnimating()) director.keypadDispatcher().backClicked();
            break;
        case KeyAction::Menu:
            if (director.isAnimating()) director.keypadDispatcher().menuClicked();
            break;
        case KeyAction::FullScreen:
            window_.toggleFullScreen();
            break;
        case KeyAction::Help:
            notice_.hide();
            help_.toggle();
            break;
        case KeyAction::Confirm:
            platform_->messageBoxes().confirm();
            break;
        default:
            break;
    }
}

// The capture must be asked for before the draw, since it applies to the next frame drawn. That
// request also makes a headless renderer, which otherwise draws nothing, draw this one.
bool SdlApp::screenshot(const std::string& path) {
    captureNextFrame(path);
    Director::shared().drawScene();
    return lastCaptureSucceeded();
}

}  // namespace stage
