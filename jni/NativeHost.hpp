// NativeHost: what the phone's native library runs: the stage services, the settings
// file, the one GameApp, and the translation of the shell's surface, finger, sensor
// and key events into the framework's terms.
//
// On the phone the renderer belongs to the shell's GL surface; the build on this
// machine draws through stage::RecordingRenderer, so the JVM test runs the real game
// headless. The sound is the game's own: a mixer the shell pulls PCM from.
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
    // re-created), in which case nothing happens.
    // A surface made again at another size refits the picture.
    void init(int width, int height);
    void renderFrame();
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
    void deliverHeld();
    enum class Phase { Began, Moved, Ended };
    [[nodiscard]] std::vector<stage::TouchDispatcher::Point> toDesign(
        const std::vector<stage::TouchDispatcher::Point>& pixels, Phase phase);

    NativePlatform platform_;
    stage::RecordingRenderer renderer_;
    stage::Mpg123Decoder decoder_;
    stage::Mixer audio_{decoder_};
    std::unique_ptr<stage::FileSettingsStore> settings_;
    // Never destroyed: the framework keeps the one application for the whole process.
    GameApp* app_ = nullptr;
    bool contextSet_ = false;
    std::vector<std::function<void()>> held_;  // notifications waiting for the context
    std::set<int> inBand_;                     // fingers that came down beside the picture
};
