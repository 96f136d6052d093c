/*
 * Connects the browser's frames, events and sound requests to the stage library's director. open()
 * builds the window, the GL output and the services the director uses; launch() then runs the
 * game, and frame() is called repeatedly after that. Within a frame, SDL events pass through
 * handleEvent() to the motion and input objects, and input comes back through touches() and
 * keyAction() to the director's dispatchers. The mixer is pulled separately, between frames.
 * open() has to succeed before frame() or setVisible() is used, since both reach through gl_.
 */
#include "web/WebHost.hpp"

#include <GLES2/gl2.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "stage/core/Log.hpp"
#include "stage/input/AccelerometerDispatcher.hpp"
#include "stage/input/KeypadDispatcher.hpp"
#include "stage/input/TouchDispatcher.hpp"
#include "stage/platform/Platform.hpp"
#include "stage/scene/Application.hpp"
#include "stage/scene/Director.hpp"
#include "web/ScreenMotion.hpp"
#include "web/WebPage.hpp"

namespace knotwork::web {

// Only a reference to `keys` is kept, so the table must outlive the host. SDL is not started here
// but in open(), which can report failure.
WebHost::WebHost(stage::Language language, const stage::SdlKeyTable& keys)
    : platform_(language, page::kSaveFolder), keys_(keys) {}

WebHost::~WebHost() {
    // The director was given plain pointers to the renderer, text metrics, mixer and platform, so
    // it is purged while they still exist. The GL output goes before the window it was created on,
    // and SDL itself last.
    stage::Director::purge();
    textMetrics_.reset();
    gl_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool WebHost::open() {
    // SDL takes the keys on the whole page (its default), as a window does on the desktop.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        stage::log("web: SDL cannot start: %s", SDL_GetError());
        return false;
    }
    // A failure here is only logged; SDL, the window and the GL output are what make open() return
    // false.
    if (TTF_Init() != 0) stage::log("web: SDL_ttf cannot start: %s", TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    // SDL reads the GL attributes when it creates the window, so they have to be requested before
    // that.
    stage::SdlGlOutput::requestEs2Attributes();
    // The canvas is sized by the page's style sheet: a resizable window takes that
    // size, in CSS pixels, and draws at the screen's own pixel density.
    window_ = SDL_CreateWindow("Knotwork", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1340, 640,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        stage::log("web: no canvas: %s", SDL_GetError());
        return false;
    }
    gl_ = stage::SdlGlOutput::create(window_, /*vsync*/ true);
    // The window already exists at this point; the destructor destroys it.
    if (!gl_) return false;
    // The browser keeps showing the canvas's last picture until it is drawn again.
    gl_->renderer().setSkipUnchangedFrames(true);
    stage::log("renderer: OpenGL ES 2 on %s", gl_->rendererName().c_str());
    motion_.openSensors();

    stage::Director& director = stage::Director::shared();
    director.setRenderer(&gl_->renderer());
    director.setAudioPlayer(&mixer_);
    director.setPlatform(&platform_);
    textMetrics_ = std::make_unique<stage::SdlTextMetrics>();
    director.setFontMetrics(textMetrics_.get());
    updateGeometry();
    // Otherwise the first frame would measure its step from lastClock_'s initial 0.
    lastClock_ = clock();
    return true;
}

void WebHost::setAudioPlayer(stage::AudioPlayer* audio) {
    // open() installs the mixer, so a player passed in before open() would be replaced there.
    stage::Director::shared().setAudioPlayer(audio ? audio : &mixer_);
}

bool WebHost::launch(stage::Application& app) {
    // Kept for setVisible(), which tells the app about background and foreground. The host does
    // not own the app, so it must outlive this use.
    app_ = &app;
    return app.run();
}

void WebHost::updateGeometry() {
    gl_->activate();
    const stage::Size pixels = gl_->outputSize();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // The two sizes differ on dense screens: at density 2, a window of 670 by 320 has an output of
    // 1340 by 640 pixels.
    input_.setGeometry({static_cast<float>(w), static_cast<float>(h)}, pixels);
    stage::Director& director = stage::Director::shared();
    // An empty canvas leaves the director's last size in place. One resize can bring two window
    // events; the second finds the size already equal and changes nothing.
    if (pixels.width > 0 && pixels.height > 0 &&
        (!director.hasView() || !(director.getFrameSize() == pixels)))
        director.setFrameSize(pixels);
}

void WebHost::frame() {
    const double began = clock();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    stage::Director& director = stage::Director::shared();
    const double now = clock();
    // A page in a background tab gets no frames: the time away is not played out.
    const double dt = std::min(now - lastClock_, 0.25);
    // Set to the real time, not advanced by dt, so the cut-off part is dropped for good: after 10
    // s away the game steps 0.25 s and the other 9.75 s never follow.
    lastClock_ = now;
    samples_.clear();
    // Ticked even while the director is not animating; those samples are discarded by the next
    // frame's clear, so no backlog is delivered on resuming.
    motion_.tick(dt, samples_);
    if (director.isAnimating())
        for (const stage::Acceleration& sample : samples_) director.accelerometer().deliver(sample);
    director.mainLoop();
    if (finishFrames_) glFinish();
    const double ms = (clock() - began) * 1000.0;
    // A frame that changed nothing is not drawn: only drawn frames tell what one costs.
    if (gl_->renderer().lastFrameSkipped()) {
    } else if (frameMs_.size() < kTimedFrames) {
        frameMs_.push_back(ms);
    } else {
        // The buffer is full, so nextTimed_ points at the oldest time, which is overwritten; after
        // slot 239 it wraps to 0.
        frameMs_[nextTimed_] = ms;
        nextTimed_ = (nextTimed_ + 1) % kTimedFrames;
    }
    // Tested after mainLoop(), so the page hears of the first frame once it has been run. frames_
    // counts skipped frames too.
    if (frames_++ == 0) page::firstFrame();
}

double WebHost::medianFrameMs() const {
    if (frameMs_.empty()) return 0;
    // Sorting a copy leaves frameMs_ in place, whose slot order frame() relies on to find the
    // oldest time.
    std::vector<double> sorted = frameMs_;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2),
                     sorted.end());
    // With an even count this is the upper of the two middle values: 5, 7, 9 and 20 give index 2,
    // so 9.
    return sorted[sorted.size() / 2];
}

void WebHost::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESIZED) {
                // Resizing a canvas clears it, so the next frame must be drawn even if the scene
                // has not changed.
                gl_->renderer().forgetShownFrame();
                updateGeometry();
            }
            return;
        case SDL_FINGERDOWN:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_KEYDOWN:
            // The browser lets a page sound only after the player has touched it.
            startSound();
            break;
        default:
            break;
    }
    motion_.handleEvent(event);
    input_.handle(event);
}

void WebHost::startSound() {
    if (soundStarted_) return;
    // Set before the call and never cleared: the page is asked once, and later touches, clicks and
    // keys return above.
    soundStarted_ = true;
    page::startSound();
}

const std::int16_t* WebHost::pullSound(int frames) {
    // Called between frames on the page's thread: the mixer is never used by two at once.
    const auto count = static_cast<std::size_t>(std::max(frames, 0));
    // 128 stereo frames need 256 samples. Resizing may move the buffer, which is why a pointer
    // from an earlier call cannot be kept.
    sound_.resize(count * stage::Mixer::kChannels);
    mixer_.pull(sound_.data(), count);
    return sound_.data();
}

void WebHost::deviceMotion(double ax, double ay, double az) {
    // Turns the device's axes into the picture's: at angle 90, gravity's full pull along the
    // device's +y becomes x = 1. The reading reaches the game later, through motion_.tick() in
    // frame().
    const stage::Acceleration sample = screenSample(ax, ay, az, page::orientationAngle(), clock());
    motion_.setReading(sample.x, sample.y, sample.z);
}

void WebHost::setVisible(bool visible) {
    stage::Director& director = stage::Director::shared();
    // background_ makes repeated calls harmless, so the app gets its background and foreground
    // calls strictly in turn.
    if (!visible && !background_) {
        background_ = true;
        // Touches under way are cancelled before the app is told, as their ends may not be
        // reported while the page is hidden.
        director.touchDispatcher().cancelAll();
        input_.reset();
        if (app_) app_->didEnterBackground();
    } else if (visible && background_) {
        background_ = false;
        gl_->renderer().forgetShownFrame();
        if (app_) app_->willEnterForeground();
    }
}

void WebHost::touches(stage::TouchPhase phase, const std::vector<stage::TouchDispatcher::Point>& points) {
    stage::Director& director = stage::Director::shared();
    // Nothing is delivered, whatever the phase, while the director is not animating.
    if (!director.isAnimating() || points.empty()) return;
    stage::TouchDispatcher& dispatcher = director.touchDispatcher();
    switch (phase) {
        case stage::TouchPhase::Began:
            dispatcher.began(points);
            break;
        case stage::TouchPhase::Moved:
            dispatcher.moved(points);
            break;
        case stage::TouchPhase::Ended:
            dispatcher.ended(points);
            break;
        case stage::TouchPhase::Cancelled:
            dispatcher.cancelled(points);
            break;
    }
}

void WebHost::keyAction(stage::KeyAction action) {
    stage::Director& director = stage::Director::shared();
    switch (action) {
        case stage::KeyAction::Back:
            // Like a system dialog: the back key closes an open card and goes no further.
            if (page::closeMessage()) break;
            // Reached only when no card was open to close.
            if (director.isAnimating()) director.keypadDispatcher().backClicked();
            break;
        case stage::KeyAction::Menu:
            if (director.isAnimating()) director.keypadDispatcher().menuClicked();
            break;
        case stage::KeyAction::FullScreen:
            page::toggleFullScreen();
            break;
        case stage::KeyAction::Confirm:
            page::closeMessage();
            break;
        default:
            break;
    }
}

}  // namespace knotwork::web
