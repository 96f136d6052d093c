// VoiceUtil: the game's one way to the audio player. Every effect and music track
// goes through it, so the player's mute switch (GameConfig::getIsMute4Effect, which
// gates music too) and the effect suppression flag (GameConfig::getIsPass) hold
// everywhere.
//
// Effect ids are the player's; 0 means nothing was started, and every operation on an
// id of 0 or less does nothing, so a caller may keep a muted playEffect's 0 and stop
// it later without checks.
//
//     int rain = VoiceUtil::playEffect("rain.mp3", true);
//     ...
//     VoiceUtil::stopEffect(rain);
#pragma once

class VoiceUtil {
  public:
    static void loadEffect(const char* file);
    // 0 and nothing played while muted or while the success dialog's pass flag is set.
    static int playEffect(const char* file, bool loop);
    static void stopEffect(int id);
    static void pauseEffect(int id);
    // Only while not muted.
    static void resumeEffect(int id);
    static void stopAllEffect();
    static void pauseAllEffect();
    static void resumeAllEffect();

    static void loadBackgroundMusic(const char* file);
    // Replaces the current track; when muted the new track is paused at once, so that
    // unmuting resumes it.
    static void playBackgroundMusic(const char* file, bool loop);
    static void stopBackgroundMusic(bool release);
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
};
