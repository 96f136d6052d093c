// AudioPlayer: sound effects and one music track, as the platform plays them.
//
// Effect ids are 1 or more for a started effect and 0 when nothing started, so
// callers can keep 0 as "no effect". Stopping an unknown or finished id is harmless.
// isMusicPlaying() is true only while a track is started and neither paused nor
// stopped. resumeAllEffects resumes only the effects that were paused.
#pragma once

#include <string>

namespace stage {

class AudioPlayer {
  public:
    virtual ~AudioPlayer() = default;

    virtual void preloadEffect(const std::string& file) = 0;
    virtual unsigned playEffect(const std::string& file, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;

    virtual void preloadMusic(const std::string& file) = 0;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    // `release` also frees the decoded track.
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    [[nodiscard]] virtual bool isMusicPlaying() const = 0;
};

}  // namespace stage
