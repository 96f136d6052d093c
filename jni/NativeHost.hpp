// NativeHost: what the phone's native library runs: the stage services, the settings
// file, the one GameApp, and the translation of the shell's surface, finger, sensor
// and key events into the framework's terms.
//
// Frames are drawn by the GL ES 2 renderer into the GL context that is current when
// the surface is reported (the shell's GL surface), with pictures and letters from
// SDL_image and SDL_ttf as on the desktop. Where no context is current (a JVM test
// without one) the frames go to a stage::RecordingRenderer, so the real game still
// runs headless. A surface reported again in a new context (the old one was lost)
// makes the renderer start over there. The sound is the game's own: a mixer the shell
// pulls PCM from.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "NativePlatform.hpp"
#include "stage/audio/Mixer.hpp"
#include "stage/input/Acceleration.hpp"
#include "stage/input/TouchDispatcher.hpp"
#include "stage/mp3/Mpg123Decoder.hpp"
#include "stage/platform/FileSettingsStore.hpp"
#include "stage/platform/RecordingRenderer.hpp"
#if KNOTWORK_JNI_GL
#include "stage/gl/GlRenderer.hpp"
#include "stage/sdl/SdlPixelSources.hpp"
#endif

class GameApp;

class NativeHost {
  public:
    // Android's key codes for the two keys the game handles.
    static constexpr int kKeyBack = 4;
    static constexpr int kKeyMenu = 82;
    static constexpr double kStandardGravity = 9.80665;

    static NativeHost& shared();

    // Before the surface exists: where the game may write, where its assets are, the
    // device language code.
    void setContext(const std::string& writableDir, const std::string& resourceDir,
                    const std::string& language);
    // The surface exists: start the game, unless it already runs (the surface was
    // re-created), in which case nothing new starts. A surface made again at another
    // size refits the picture; one made in a new GL context reloads the pictures.
    void init(int width, int height);
    // One frame; false when nothing new was drawn (the game is not running, or the
    // frame repeated the picture the surface keeps).
    bool renderFrame();
    // The next `frames` frames of the game's sound, 16-bit stereo at 44.1 kHz.
    void pullAudio(std::int16_t* out, std::size_t frames) { audio_.pull(out, frames); }
    // A notification from the shell. Until the context has said where the player's
    // saved state lives it is held (the state would otherwise be loaded from nowhere
    // and saved over the real one); it is delivered once the context comes, or when
    // the game starts without one.
    void notify(std::function<void()> deliver);

    // Finger positions in surface pixels, y down. The picture is fitted to the surface
    // as the director says (bands beside it on a tablet); fingers in a band do nothing.
    void touchesBegan(const std::vector<stage::TouchDispatcher::Point>& pixels);
    void touchesMoved(const std::vector<stage::TouchDispatcher::Point>& pixels);
    void touchesEnded(const std::vector<stage::TouchDispatcher::Point>& pixels);
    void touchesCancelled(const std::vector<stage::TouchDispatcher::Point>& pixels);
    // One sample as the phone's sensor gives it: m/s^2, the reaction to gravity (lying
    // face up reads +9.8 on z), in the axes of the picture (x right, y up).
    void accelerometer(double x, double y, double z, double timestampSeconds);
    // True when the key is one the game handles.
    bool keyDown(int keyCode);
    void pause();
    void resume();

    [[nodiscard]] bool isRunning() const { return app_ != nullptr; }

  private:
    NativeHost() = default;
    void installServices();
    // Draw into the GL context current now, `width` x `height` pixels, if there is one.
    void useCurrentContext(int width, int height);
    void deliverHeld();
    enum class Phase { Began, Moved, Ended };
    [[nodiscard]] std::vector<stage::TouchDispatcher::Point> toDesign(
        const std::vector<stage::TouchDispatcher::Point>& pixels, Phase phase);

    NativePlatform platform_;
    stage::RecordingRenderer recorder_;  // where frames go without a GL context
#if KNOTWORK_JNI_GL
    std::unique_ptr<stage::SdlPixelSources> pixels_;
    // Never destroyed: when the process ends its context may be gone with the shell.
    stage::GlRenderer* gl_ = nullptr;
    bool toldNoContext_ = false;
#endif
    stage::Mpg123Decoder decoder_;
    stage::Mixer audio_{decoder_};
    std::unique_ptr<stage::FileSettingsStore> settings_;
    // Never destroyed: the framework keeps the one application for the whole process.
    GameApp* app_ = nullptr;
    bool contextSet_ = false;
    std::vector<std::function<void()>> held_;  // notifications waiting for the context
    std::set<int> inBand_;                     // fingers that came down beside the picture
};
