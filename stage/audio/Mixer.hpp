// Mixer: an AudioPlayer that makes the sound itself: it decodes the game's effects and
// music through a SoundDecoder and mixes them into 16-bit stereo frames at 44.1 kHz,
// which the host pulls (the phone's shell writes them to its audio output). Nothing
// runs on its own: the host calls pull() from the game's own thread, once a frame, so
// the game stays single-threaded.
//
//     Mixer mixer(decoder);
//     Director::shared().setAudioPlayer(&mixer);
//     std::vector<std::int16_t> buffer(2 * 735);
//     mixer.pull(buffer.data(), 735);   // a 60th of a second
//
// Effects are decoded whole (on preload or their first play) and kept; the music track
// is streamed. Paused sounds are silent and keep their place; the sum of all sounds is
// clipped to the 16-bit range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "stage/audio/SoundSource.hpp"
#include "stage/platform/AudioPlayer.hpp"

namespace stage {

class Mixer : public AudioPlayer {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    explicit Mixer(SoundDecoder& decoder) : decoder_(decoder) {}

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopAllEffects() override { voices_.clear(); }
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override { musicPaused_ = true; }
    void resumeMusic() override { musicPaused_ = false; }
    [[nodiscard]] bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }

    // Mixes the next `frames` frames into `out` (2 samples a frame); silence when
    // nothing plays.
    void pull(std::int16_t* out, std::size_t frames);

    // How many effects sound now (not paused, not finished).
    [[nodiscard]] std::size_t soundingEffects() const;

  private:
    struct Voice {
        std::shared_ptr<const std::vector<std::int16_t>> samples;
        std::size_t at = 0;  // next sample
        bool loop = false;
        bool paused = false;
    };

    std::shared_ptr<const std::vector<std::int16_t>> effect(const std::string& file);
    void mixMusic(std::int32_t* sum, std::size_t frames);

    SoundDecoder& decoder_;
    std::map<std::string, std::shared_ptr<const std::vector<std::int16_t>>> effects_;
    std::map<unsigned, Voice> voices_;
    unsigned nextId_ = 1;
    std::string musicFile_;
    std::unique_ptr<SoundStream> music_;
    bool musicLoop_ = false;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    std::vector<std::int32_t> sum_;
    std::vector<std::int16_t> chunk_;
};

}  // namespace stage
