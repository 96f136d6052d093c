// RecordingAudioPlayer: an AudioPlayer that plays nothing and remembers everything:
// which effects are playing, looping or paused, the music track and its state, and
// the list of every effect or track started. Effects never finish on their own.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "stage/platform/AudioPlayer.hpp"

namespace stage {

class RecordingAudioPlayer : public AudioPlayer {
  public:
    struct Effect {
        std::string file;
        bool loop = false;
        bool paused = false;
    };

    void preloadEffect(const std::string& file) override { preloaded_.push_back(file); }
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override { effects_.erase(id); }
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopAllEffects() override { effects_.clear(); }
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    void preloadMusic(const std::string& file) override { preloaded_.push_back(file); }
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override { return !music_.empty() && !musicPaused_; }

    // --- for tests ---
    [[nodiscard]] const std::map<unsigned, Effect>& effects() const { return effects_; }
    [[nodiscard]] bool isEffectPlaying(const std::string& file) const;
    [[nodiscard]] const std::string& music() const { return music_; }
    [[nodiscard]] bool isMusicPaused() const { return musicPaused_; }
    [[nodiscard]] bool isMusicLooping() const { return musicLoop_; }
    // Every start, in order: effect and music file names.
    [[nodiscard]] const std::vector<std::string>& started() const { return started_; }
    [[nodiscard]] const std::vector<std::string>& preloaded() const { return preloaded_; }
    void clearHistory() { started_.clear(); }

  private:
    std::map<unsigned, Effect> effects_;
    unsigned nextId_ = 1;
    std::string music_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    std::vector<std::string> started_;
    std::vector<std::string> preloaded_;
};

}  // namespace stage
