// SdlAudioPlayer: the AudioPlayer on SDL2_mixer. Effects play on mixer channels and
// get ids from 1 up (0: nothing started); one music track plays at a time.
//
// Without a sound device (or when asked to be silent, as headless runs are) it plays
// nothing but keeps the same books as a recorder, so that the game's logic (ids,
// "is music playing", pause and resume) behaves as with sound. Either way a sound
// file that does not exist starts nothing and is logged once.
//
// Finding a sound device can take a tenth of a second, so a window may open it later
// (Opening::Later, then openDevice() after its first frame). Until then the player
// keeps its books; when the device opens, what the books say is heard: the music
// asked for (paused if it was paused), every looping effect still on, and the effects
// started in the last second, under the ids already handed out.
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
    enum class Opening { Now, Later };

    explicit SdlAudioPlayer(bool silent, Opening opening = Opening::Now);
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    // True when nothing is heard (asked for, no device could be opened, or not yet).
    [[nodiscard]] bool isSilent() const { return silent_; }
    // Opening::Later: whether openDevice() is still to come.
    [[nodiscard]] bool isWaitingForDevice() const { return waiting_; }
    // Opens the device a player made with Opening::Later waits for (once; later calls
    // do nothing) and plays what its books hold.
    void openDevice();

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
    bool startDevice();
    void playBooks();
    [[nodiscard]] bool fileExists(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);
    Mix_Music* track(const std::string& file);
    [[nodiscard]] int channelOf(unsigned id) const;

    bool silent_ = true;
    bool waiting_ = false;
    RecordingAudioPlayer books_;  // the silent player's state
    // While waiting for the device: what was preloaded, when each effect was asked
    // for (SDL ticks) and the highest id handed out.
    std::vector<std::string> effectPreloads_;
    std::vector<std::string> musicPreloads_;
    std::map<unsigned, std::uint64_t> askedAt_;
    unsigned highestId_ = 0;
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
