/*
 * Checks the gate that VoiceUtil puts between the game and the audio player, using a player that
 * records what reaches it. The flags in config() are consulted at each call, so a test can change
 * them midway. The effect flag holds back new effects and every resume, while music started under
 * it is loaded but paused; the pass flag holds back effects alone. An effect id above 0 names a
 * started effect, and 0 means that none was started.
 */
#include "app/VoiceUtil.hpp"

#include "AppFixture.hpp"

class VoiceUtilTest : public AppFixture {
  protected:
    // Flips both flags together, as the menus do; the effect flag is the one that gates.
    void mute(bool on) {
        config().setIsMute4Effect(on);
        config().setIsMute4BackgroundMusic(on);
    }
    stage::RecordingAudioPlayer& audio() { return stage.audio(); }
};

TEST_F(VoiceUtilTest, PlaysEffectsAndMusicWhileSoundIsOn) {
    const int id = VoiceUtil::playEffect("common_click.mp3", false);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(audio().isEffectPlaying("common_click.mp3"));
    VoiceUtil::playBackgroundMusic("entireBG.mp3", true);
    EXPECT_EQ(audio().music(), "entireBG.mp3");
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_TRUE(audio().isMusicLooping());

    VoiceUtil::pauseEffect(id);
    // at() throws for an unknown id instead of inserting an entry, so a lost effect cannot pass
    // unnoticed.
    EXPECT_TRUE(audio().effects().at(static_cast<unsigned>(id)).paused);
    VoiceUtil::resumeEffect(id);
    EXPECT_FALSE(audio().effects().at(static_cast<unsigned>(id)).paused);
    VoiceUtil::stopEffect(id);
    EXPECT_FALSE(audio().isEffectPlaying("common_click.mp3"));
}

TEST_F(VoiceUtilTest, MutedPlaysNothingAndResumesNothingButStillPauses) {
    // Started before muting, so that there is something to pause and to try to resume.
    const int before = VoiceUtil::playEffect("rain.mp3", true);
    VoiceUtil::playBackgroundMusic("entireBG.mp3", true);
    mute(true);

    EXPECT_EQ(VoiceUtil::playEffect("common_click.mp3", false), 0);
    EXPECT_FALSE(audio().isEffectPlaying("common_click.mp3"));

    VoiceUtil::pauseAllEffect();
    EXPECT_TRUE(audio().effects().at(static_cast<unsigned>(before)).paused) << "pausing works while muted";
    // Neither form of resume may get through while muted, so the effect stays paused.
    VoiceUtil::resumeAllEffect();
    VoiceUtil::resumeEffect(before);
    EXPECT_TRUE(audio().effects().at(static_cast<unsigned>(before)).paused);

    VoiceUtil::pauseBackgroundMusic();
    VoiceUtil::resumeBackgroundMusic();
    EXPECT_TRUE(audio().isMusicPaused());

    // Music is treated differently from an effect, which is dropped when muted: the track replaces
    // the old one and waits, so that a later resume has something to continue.
    VoiceUtil::playBackgroundMusic("level_BG.mp3", true);
    EXPECT_EQ(audio().music(), "level_BG.mp3") << "the new track is there, paused";
    EXPECT_TRUE(audio().isMusicPaused());

    mute(false);
    VoiceUtil::resumeBackgroundMusic();
    EXPECT_TRUE(audio().isMusicPlaying()) << "unmuting continues the track started while muted";
}

TEST_F(VoiceUtilTest, TheMusicFlagAloneDoesNotMute) {
    // The effect switch gates music and effects alike; the menus always flip both.
    config().setIsMute4BackgroundMusic(true);
    EXPECT_GT(VoiceUtil::playEffect("common_click.mp3", false), 0);
    VoiceUtil::playBackgroundMusic("entireBG.mp3", true);
    EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(VoiceUtilTest, ThePassFlagSilencesEffectsOnly) {
    config().setIsPass(true);
    EXPECT_EQ(VoiceUtil::playEffect("common_click.mp3", false), 0);
    // The effect never reached the player; it was not started and then stopped.
    EXPECT_TRUE(audio().started().empty());
    VoiceUtil::playBackgroundMusic("level_BG.mp3", true);
    EXPECT_TRUE(audio().isMusicPlaying());

    config().setIsPass(false);
    EXPECT_GT(VoiceUtil::playEffect("common_click.mp3", false), 0);
}

TEST_F(VoiceUtilTest, IdsOfZeroOrLessAreIgnored) {
    const int id = VoiceUtil::playEffect("rain.mp3", true);
    // -id is the running effect's own number with the sign turned, so this also catches a guard
    // that ignores the sign.
    for (int bad : {0, -1, -id}) {
        VoiceUtil::stopEffect(bad);
        VoiceUtil::pauseEffect(bad);
        VoiceUtil::resumeEffect(bad);
    }
    // The one running effect must be neither stopped nor paused by those calls.
    ASSERT_EQ(audio().effects().size(), 1u);
    EXPECT_FALSE(audio().effects().begin()->second.paused);
}

TEST_F(VoiceUtilTest, PreloadsAndStopsGoToThePlayer) {
    VoiceUtil::loadEffect("common_win.mp3");
    VoiceUtil::loadBackgroundMusic("entireBG.mp3");
    // Effects and music share one preload list, in the order of the calls.
    EXPECT_EQ(audio().preloaded(), (std::vector<std::string>{"common_win.mp3", "entireBG.mp3"}));

    VoiceUtil::playEffect("a.mp3", true);
    VoiceUtil::playEffect("b.mp3", false);
    VoiceUtil::playBackgroundMusic("entireBG.mp3", true);
    // One looping and one single effect are running, and both must go.
    VoiceUtil::stopAllEffect();
    VoiceUtil::stopBackgroundMusic(true);
    EXPECT_TRUE(audio().effects().empty());
    EXPECT_FALSE(audio().isMusicPlaying());
}
