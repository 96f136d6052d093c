// WebHost: the game in a browser page. SDL (built for the web) gives the canvas its
// WebGL 1 context, the mouse, key, touch and gamepad events and a Web Audio output;
// the frames are drawn by the GL ES 2 renderer and the sound is the game's own mixer,
// pulled by the audio output's callback. Everything runs on the page's one thread,
// one frame per animation frame; the page's audio worklet asks for the sound a chunk at
// a time (pullSound).
//
//     WebHost host(options);
//     if (!host.open()) return 1;
//     host.launch(app);
//     emscripten_set_main_loop_arg(frame, &host, 0, false);   // calls host.frame()
//
// The canvas fills the page: a resize refits the running scene's picture, as a window
// resize does on the desktop. The mouse and keys do what they do on the desktop
// (stage::SdlInput with the desktop's key table); touches are fingers, several at
// once. The motion sensor's readings (deviceMotion) stand in for lying face up until
// the first one comes; tilt keys still take precedence while held. The sound starts
// with the first touch, click or key, as browsers allow. A hidden page goes to the
// background, as a phone's app does.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "stage/audio/Mixer.hpp"
#include "stage/mp3/Mpg123Decoder.hpp"
#include "stage/sdl/SdlGlOutput.hpp"
#include "stage/sdl/SdlInput.hpp"
#include "stage/sdl/SdlKeyTable.hpp"
#include "stage/sdl/SdlMotion.hpp"
#include "stage/sdl/SdlTextMetrics.hpp"
#include "web/WebPlatform.hpp"

namespace stage {
class Application;
class AudioPlayer;
}  // namespace stage

namespace knotwork::web {

class WebHost : public stage::SdlInputHost {
  public:
    WebHost(stage::Language language, const stage::SdlKeyTable& keys);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // SDL, the canvas's GL context and renderer, the platform and the director's
    // services. False (and a log line) when the page has no WebGL.
    [[nodiscard]] bool open();
    // `audio` is what the director plays through (the mixer, or something that
    // watches it); null for the mixer itself.
    void setAudioPlayer(stage::AudioPlayer* audio);
    [[nodiscard]] stage::Mixer& mixer() { return mixer_; }
    [[nodiscard]] bool launch(stage::Application& app);
    // One animation frame: events, motion samples, the director's frame.
    void frame();
    // One devicemotion reading (m/s², device axes, accelerationIncludingGravity).
    void deviceMotion(double ax, double ay, double az);
    void setVisible(bool visible);
    // The next `frames` frames of sound, 16-bit stereo at the mixer's rate; valid until
    // the next call.
    [[nodiscard]] const std::int16_t* pullSound(int frames);

    [[nodiscard]] double clock() const { return platform_.monotonicSeconds(); }
    [[nodiscard]] std::uint64_t frames() const { return frames_; }
    // The median time of the last drawn frames' work (events, game, drawing calls), in ms.
    [[nodiscard]] double medianFrameMs() const;
    // Each frame waits until its pixels are drawn (glFinish), so that the frame cost
    // counts the drawing too, as the desktop's frame benchmark does. Off normally: the
    // browser draws while the page goes on.
    void setFinishFrames(bool on) {
        finishFrames_ = on;
        frameMs_.clear();
        nextTimed_ = 0;
    }

    void touches(stage::TouchPhase phase, const std::vector<stage::TouchDispatcher::Point>& points) override;
    void keyAction(stage::KeyAction action) override;

  private:
    void handleEvent(const SDL_Event& event);
    void updateGeometry();
    void startSound();

    WebPlatform platform_;
    const stage::SdlKeyTable& keys_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<stage::SdlGlOutput> gl_;
    // Lines measured as SDL_ttf draws them, as on the desktop.
    std::unique_ptr<stage::SdlTextMetrics> textMetrics_;
    stage::Mpg123Decoder decoder_;
    stage::Mixer mixer_{decoder_};
    std::vector<std::int16_t> sound_;
    bool soundStarted_ = false;
    stage::SdlMotion motion_;
    stage::SdlInput input_{*this, motion_, keys_};
    stage::Application* app_ = nullptr;
    std::vector<stage::Acceleration> samples_;
    bool background_ = false;
    std::uint64_t frames_ = 0;
    double lastClock_ = 0;
    static constexpr std::size_t kTimedFrames = 240;
    std::vector<double> frameMs_;  // the last kTimedFrames, oldest first once full
    std::size_t nextTimed_ = 0;
    bool finishFrames_ = false;
};

}  // namespace knotwork::web
