// SdlAudioPlayer: the AudioPlayer on SDL2_mixer. Effects play on mixer channels and
// get ids from 1 up (0: nothing started); one music track plays at a time.
//
// Without a sound device (or when asked to be silent, as headless runs are) it plays
// nothing but keeps the same books as a recorder, so that the game's logic (ids,
// "is music playing", pause and resume) behaves as with sound. Either way a sound
// file that does not exist starts nothing and is logged once.
//
//     SdlAudioPlayer audio(/*silent*/ false);   // one log line if there is no device
//     unsigned id = audio.playEffect("stone_roll.mp3", true);
//     audio.stopEffect(id);
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "stage/platform/AudioPlayer.hpp"
#include "stage/platform/RecordingAudioPlayer.hpp"

namespace stage {

class SdlAudioPlayer : public AudioPlayer {
  public:
    explicit SdlAudioPlayer(bool silent);
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    // True when nothing is heard (asked for, or no device could be opened).
    [[nodiscard]] bool isSilent() const { return silent_; }

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override;

    // The effect's state (for tests): playing includes paused.
    [[nodiscard]] bool isEffectPlaying(unsigned id) const;
    [[nodiscard]] bool isEffectPaused(unsigned id) const;

  private:
    bool openDevice();
    [[nodiscard]] bool fileExists(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);
    Mix_Music* track(const std::string& file);
    [[nodiscard]] int channelOf(unsigned id) const;

    bool silent_ = true;
    RecordingAudioPlayer books_;  // the silent player's state
    std::set<std::string> missing_;

    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> tracks_;
    std::vector<unsigned> channelIds_;  // the effect id each channel plays
    unsigned nextId_ = 1;
    std::string music_;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
};

}  // namespace stage
