// SdlApp: hosts the game on SDL: the window (or, headless, an offscreen software
// surface), the renderer, the audio player, the platform, input and the frame loop.
//
//     SdlApp host({.title = "Knotwork", .width = 1340, .height = 640});
//     if (!host.open()) return 1;
//     GameApp app;
//     if (!host.launch(app)) return 1;
//     while (host.runFrame()) {}
//     host.close();
//
// A frame: platform events (input, window, quit), the before-frame hook (scripts),
// accelerometer samples due (60 a second), then the director's frame. The sound
// device is opened after the first frame has been presented (the sounds asked for
// before it are heard then). Windowed, the
// frame's dt is measured and frames are paced to the animation interval; headless,
// the clock moves exactly 1/60 s a frame and frames run as fast as they can.
//
// Windowed, the loop sleeps when nothing moves: after a frame that showed nothing new
// (the renderer skipped it as a repeat), it waits for an event until
// the director's next due change (Director::secondsUntilNextChange), at most
// kLongestNap at a time, so that every step's dt stays below the director's cap and
// timers keep their time. A script's input (setInputForecast) wakes it too.
//
// The window may take any size from SdlWindow's minimum up: the director fits the
// running scene into it (bands where the proportions differ) and a resize, or F11 and
// back, never changes that scene's layout; the next scene is made for the new size.
//
// Losing focus or being minimised sends the application to the background (touches
// held are cancelled); regaining it brings it back. While the director's animation
// is stopped no input reaches the game. Message boxes, a notice card and the key help
// (H) are drawn over the game; a box takes every touch that begins while it is open.
// The keys are the program's (SdlAppConfig::keys). An input observer is told of every
// touch, key, accelerometer sample and trip to the background as the game gets it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/input/Acceleration.hpp"
#include "stage/platform/Platform.hpp"
#include "stage/sdl/SdlAudioPlayer.hpp"
#include "stage/sdl/SdlHelpOverlay.hpp"
#include "stage/sdl/SdlInput.hpp"
#include "stage/sdl/SdlKeyTable.hpp"
#include "stage/sdl/SdlMotion.hpp"
#include "stage/sdl/SdlNoticeCard.hpp"
#include "stage/sdl/SdlPlatform.hpp"
#include "stage/sdl/SdlRenderer.hpp"
#include "stage/sdl/SdlTextMetrics.hpp"
#ifdef KNOTWORK_GL
#include "stage/sdl/SdlGlOutput.hpp"
#endif
#include "stage/sdl/SdlWindow.hpp"

namespace stage {

class Application;

// Told of every input as it reaches the game, as a script would give it (a recorder
// writes the session down from here).
class SdlInputObserver {
  public:
    virtual ~SdlInputObserver() = default;
    virtual void touches(TouchPhase phase, const std::vector<TouchDispatcher::Point>& points) {}
    virtual void key(KeyAction action) {}
    // The accelerometer samples delivered in this frame.
    virtual void samples(const std::vector<Acceleration>& delivered) {}
    virtual void background() {}
    virtual void foreground() {}
};

struct SdlAppConfig {
    std::string title = "Knotwork";
    int width = 1340;
    int height = 640;
    bool headless = false;
    // Windowed: wait for the next frame time (tests that drive frames turn it off).
    bool paced = true;
    Language language = Language::English;
    std::string writablePath = "./";
    // What the keys do; none are bound without it.
    SdlKeyTable keys;
    // Draw with the OpenGL ES 2 renderer (stage/gl) instead of SDL's renderer. Headless,
    // it draws on Mesa's EGL through SDL's offscreen driver.
    bool gl = false;
    // A picture file for the window's icon; empty: the system's own.
    std::string icon;
};

class SdlApp : public SdlInputHost {
  public:
    static constexpr double kHeadlessFrame = 1.0 / 60;

    explicit SdlApp(SdlAppConfig config);
    ~SdlApp() override;
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Starts SDL and installs the renderer, audio player and platform into the
    // director, with the frame size set. False (and a log line) when it cannot.
    [[nodiscard]] bool open();
    // Ends the director (every scene and cache), then SDL. Safe to call twice.
    void close();
    // Runs the application's launch handler (once).
    [[nodiscard]] bool launch(Application& app);
    [[nodiscard]] bool isOpen() const { return started_; }

    // One frame; false once the run should end (window closed, director ended, quit).
    bool runFrame();
    void setBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }
    // Seconds until input comes that the window never sees as events (a script's):
    // the loop sleeps no longer.
    void setInputForecast(std::function<double()> forecast) { inputForecast_ = std::move(forecast); }
    // The longest sleep between two frames that show nothing new.
    static constexpr double kLongestNap = 0.15;
    // Not owned; null for none.
    void setInputObserver(SdlInputObserver* observer) { observer_ = observer; }
    void requestQuit() { quit_ = true; }
    [[nodiscard]] bool quitRequested() const { return quit_; }
    // Seconds since open: frames / 60 headless, the monotonic clock otherwise (after
    // close, the time it closed).
    [[nodiscard]] double clock() const;
    [[nodiscard]] std::uint64_t frames() const { return frames_; }
    // From the start of open() to the end of the first frame (presented).
    [[nodiscard]] double startupSeconds() const { return startupSeconds_; }
    // When the last touch or key reached the game (the epoch before the first), and
    // when the last frame had been presented.
    [[nodiscard]] std::chrono::steady_clock::time_point lastInputAt() const { return lastInputAt_; }
    [[nodiscard]] std::chrono::steady_clock::time_point frameEndedAt() const { return frameEndedAt_; }
    // Changes the director forecast before an unchanged frame, and how late the frame
    // that showed each one ended after it was due (a window's run; headless runs none).
    struct Lateness {
        int changes = 0;
        int lateFrames = 0;  // ended more than one 60 Hz frame after the change was due
        double worstSeconds = 0;
    };
    [[nodiscard]] const Lateness& lateness() const { return lateness_; }

    void forgetShownFrame();
    void enterBackground();
    void enterForeground();
    [[nodiscard]] bool isInBackground() const { return background_; }

    // Input as a player gives it; scripts use these too.
    void touches(TouchPhase phase, const std::vector<TouchDispatcher::Point>& points) override;
    void keyAction(KeyAction action) override;
    // Draws the current frame again (no tick) and writes it as a PNG.
    [[nodiscard]] bool screenshot(const std::string& path);

    [[nodiscard]] bool isHeadless() const { return config_.headless; }
    // The renderer in use (SDL's or, with SdlAppConfig::gl, the GL one).
    [[nodiscard]] Renderer& renderer();
    [[nodiscard]] bool usesGl() const;
    [[nodiscard]] SdlAudioPlayer& audio() { return *audio_; }
    [[nodiscard]] SdlPlatform& platform() { return *platform_; }
    [[nodiscard]] SdlMotion& motion() { return motion_; }
    [[nodiscard]] SdlInput& input() { return input_; }
    [[nodiscard]] SdlHelpOverlay& help() { return help_; }
    [[nodiscard]] SdlNoticeCard& notice() { return notice_; }
    [[nodiscard]] SdlWindow& window() { return window_; }

  private:
    void handleEvent(const SDL_Event& event);
    void updateGeometry();
    void pace();
    // Whether the last frame was a repeat of the one on screen (nothing presented).
    [[nodiscard]] bool lastFrameUnchanged() const;
    // After a frame: whether it showed the change awaited, and how late.
    void noteLateness();
    [[nodiscard]] bool openRenderer();
    // The GL renderer on its window, else SDL's renderer on its own (or offscreen).
    [[nodiscard]] bool openDrawing();
    [[nodiscard]] Size outputSize() const;
    void captureNextFrame(std::string path);
    [[nodiscard]] bool lastCaptureSucceeded() const;

    SdlAppConfig config_;
    bool started_ = false;
    SdlWindow window_;
    std::unique_ptr<SdlRenderer> renderer_;
    // Layout measures text as SDL_ttf draws it, in both renderers.
    std::unique_ptr<SdlTextMetrics> textMetrics_;
#ifdef KNOTWORK_GL
    std::unique_ptr<SdlGlOutput> gl_;
#endif
    std::unique_ptr<SdlAudioPlayer> audio_;
    std::unique_ptr<SdlPlatform> platform_;
    SdlMotion motion_;
    SdlInput input_{*this, motion_, config_.keys};
    SdlHelpOverlay help_{config_.keys};
    SdlNoticeCard notice_;
    Application* app_ = nullptr;
    std::function<void()> beforeFrame_;
    SdlInputObserver* observer_ = nullptr;
    std::vector<Acceleration> samples_;
    bool quit_ = false;
    bool background_ = false;
    std::function<double()> inputForecast_;
    std::uint64_t frames_ = 0;
    double lastClock_ = 0;
    double closedAt_ = 0;
    double frameStart_ = -1;
    double changeDueAt_ = -1;  // monotonic seconds; -1 when no change is awaited
    Lateness lateness_;
    std::chrono::steady_clock::time_point openedAt_;
    double startupSeconds_ = 0;
    std::chrono::steady_clock::time_point lastInputAt_{};
    std::chrono::steady_clock::time_point frameEndedAt_{};
};

}  // namespace stage
