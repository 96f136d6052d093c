// SdlAudioPlayer with the dummy audio driver, and silent (as headless runs are, and as
// a machine with no sound device is): the same books either way.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "SdlTestSupport.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/sdl/SdlAudioPlayer.hpp"

namespace {

using stage::SdlAudioPlayer;

// A 16-bit mono WAV of `seconds` of a quiet tone: long enough not to end during a test.
void writeWav(const std::string& path, double seconds) {
    const int rate = 22050;
    // Five seconds at 22050 samples a second make 110250 samples, or 220500 bytes of sound.
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // A failed ASSERT leaves only this helper; the caller goes on without the file.
    ASSERT_TRUE(f);
    // Numbers are written in the machine's own byte order. WAV wants the low byte first, so this
    // relies on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts all that follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of
    // the data chunk's header make 36, and each sample adds 2. Five seconds give 220536.
    u32(36 + samples * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    // The format chunk: 16 bytes long, plain PCM, one channel, the sample rate, the bytes a second
    // (rate * 2), 2 bytes a sample frame and 16 bits a sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    std::fwrite("data", 1, 4, f);
    u32(samples * 2);
    // A sawtooth that climbs from 0 to 49 * 40 = 1960 and starts over each 50 samples: 22050 / 50
    // = 441 times a second, at a small part of the 32767 that 16 bits allow.
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50) * 40));
    std::fclose(f);
}

// The parameter is the player's silent flag. Each test body runs once with a device and once
// without, and has to hold unchanged in both.
class Audio : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() / ("knotwork-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        writeWav((dir / "click.wav").string(), 5);
        writeWav((dir / "roll.wav").string(), 5);
        writeWav((dir / "music.wav").string(), 5);
        stage::FileSystem::shared().setResourceRoot(dir.string());
        // Starts SDL without any subsystem, which leaves opening the sound device to the player.
        ASSERT_EQ(SDL_Init(0), 0);
        audio = std::make_unique<SdlAudioPlayer>(/*silent*/ GetParam());
        // Without this check a device that failed to open would turn the device runs into a second
        // round of silent ones, and they would still pass.
        ASSERT_EQ(audio->isSilent(), GetParam()) << "the dummy driver should open";
    }
    // The player goes first, while SDL is still up and the files it may have open still exist.
    void TearDown() override {
        audio.reset();
        SDL_Quit();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::unique_ptr<SdlAudioPlayer> audio;
};

TEST_P(Audio, EffectIdsStartAtOneAndStoppingUnknownIdsIsHarmless) {
    const unsigned a = audio->playEffect("click.wav", false);
    const unsigned b = audio->playEffect("roll.wav", true);
    // An id is never 0 for an effect that started, because 0 is the answer for one that could not
    // start.
    EXPECT_GE(a, 1u);
    EXPECT_GE(b, 1u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio->isEffectPlaying(a));
    // Neither 0 nor 9999 was handed out, and the second stop of the same id finds it already
    // stopped. None of these calls may disturb the other effect, which is checked below.
    audio->stopEffect(0);
    audio->stopEffect(9999);
    audio->stopEffect(a);
    audio->stopEffect(a);
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(b));
}

TEST_P(Audio, ResumeAllResumesOnlyPausedEffects) {
    // One effect for each state: one gets paused, one keeps playing and one is stopped, so that
    // resuming all can be seen to change only the first.
    const unsigned paused = audio->playEffect("click.wav", false);
    const unsigned playing = audio->playEffect("roll.wav", true);
    const unsigned stopped = audio->playEffect("roll.wav", false);
    audio->pauseEffect(paused);
    audio->stopEffect(stopped);
    EXPECT_TRUE(audio->isEffectPaused(paused));
    EXPECT_FALSE(audio->isEffectPaused(playing));
    audio->resumeAllEffects();
    EXPECT_FALSE(audio->isEffectPaused(paused));
    EXPECT_TRUE(audio->isEffectPlaying(paused));
    EXPECT_TRUE(audio->isEffectPlaying(playing));
    EXPECT_FALSE(audio->isEffectPlaying(stopped)) << "a stopped effect stays stopped";
    audio->pauseAllEffects();
    EXPECT_TRUE(audio->isEffectPaused(paused) && audio->isEffectPaused(playing));
    // Resuming by id lifts the pause of that effect alone, even when all were paused by one call.
    audio->resumeEffect(playing);
    EXPECT_FALSE(audio->isEffectPaused(playing));
    EXPECT_TRUE(audio->isEffectPaused(paused));
}

TEST_P(Audio, MusicIsPlayingOnlyWhileStartedAndNotPaused) {
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_FALSE(audio->isMusicPlaying()) << "resume without a track starts nothing";
    audio->playMusic("music.wav", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    // A second pause does not add up: the single resume that follows is enough to get the music
    // going.
    audio->pauseMusic();
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    // Here the track is given up as well as stopped, so the next playMusic() has to load the file
    // anew.
    audio->stopMusic(true);
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic("music.wav", false);
    EXPECT_TRUE(audio->isMusicPlaying()) << "a released track loads again";
}

TEST_P(Audio, MissingFilesStartNothingAndAreLoggedOnce) {
    // Has to exist before the first request, since it is the first failure that writes the log
    // line.
    sdltest::LogCollector logs;
    // Each missing file is asked for twice, so a count of 1 below shows that the repeat failed
    // without another line.
    EXPECT_EQ(audio->playEffect("nothere.mp3", false), 0u);
    EXPECT_EQ(audio->playEffect("nothere.mp3", false), 0u);
    audio->playMusic("nomusic.mp3", true);
    audio->playMusic("nomusic.mp3", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(logs.count("nothere.mp3"), 1);
    EXPECT_EQ(logs.count("nomusic.mp3"), 1);
}

// A window opens the device after its first frame: what the game asked for before
// that is heard once the device is there, under the ids it was given.
struct LateCase {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    bool pauseMusic;
    bool pauseLoop;
};

// Holds no player: the test makes its own, set to open later, and that one is gone at the end of
// the test body, before TearDown shuts SDL down.
class LateDevice : public ::testing::TestWithParam<LateCase> {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("knotwork-late-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        for (const char* name : {"click.wav", "roll.wav", "music.wav"}) writeWav((dir / name).string(), 5);
        stage::FileSystem::shared().setResourceRoot(dir.string());
        ASSERT_EQ(SDL_Init(0), 0);
    }
    void TearDown() override {
        SDL_Quit();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
};

TEST_P(LateDevice, WhatWasAskedForBeforeTheDeviceOpenedIsHeardWhenItDoes) {
    const LateCase& c = GetParam();
    SdlAudioPlayer audio(/*silent*/ false, SdlAudioPlayer::Opening::Later);
    // The player was not asked to be silent, yet it reports silence until its device is open.
    EXPECT_TRUE(audio.isSilent());
    audio.preloadEffect("click.wav");
    audio.playMusic("music.wav", true);
    if (c.pauseMusic) audio.pauseMusic();
    const unsigned click = audio.playEffect("click.wav", false);
    const unsigned roll = audio.playEffect("roll.wav", true);
    // Asked for and stopped again before there is a device; opening must not bring it to life.
    const unsigned stopped = audio.playEffect("roll.wav", true);
    audio.stopEffect(stopped);
    if (c.pauseLoop) audio.pauseEffect(roll);
    EXPECT_EQ(audio.isMusicPlaying(), !c.pauseMusic) << "the books answer before the device opens";

    audio.openDevice();
    ASSERT_FALSE(audio.isSilent()) << "the dummy driver should open";
    EXPECT_EQ(audio.isMusicPlaying(), !c.pauseMusic);
    // Mix_PlayingMusic() also counts a paused track, so this holds in the case where the music was
    // paused beforehand.
    EXPECT_EQ(Mix_PlayingMusic() != 0, true) << "the track is on the mixer";
    EXPECT_TRUE(audio.isEffectPlaying(click)) << "an effect asked for a moment ago is heard late";
    EXPECT_TRUE(audio.isEffectPlaying(roll));
    EXPECT_EQ(audio.isEffectPaused(roll), c.pauseLoop);
    EXPECT_FALSE(audio.isEffectPlaying(stopped)) << "a stopped effect stays stopped";

    const unsigned next = audio.playEffect("click.wav", false);
    // The numbering goes on across the opening. Starting over at 1 would give a new effect an id
    // that the game still holds for an old one.
    EXPECT_GT(next, std::max({click, roll, stopped})) << "no id names two effects";
    audio.stopEffect(roll);
    EXPECT_FALSE(audio.isEffectPlaying(roll)) << "an id from before the device stops its effect";
    EXPECT_TRUE(audio.isEffectPlaying(click));
    // Opening again must leave the running effects alone and not start the earlier requests a
    // second time.
    audio.openDevice();
    EXPECT_TRUE(audio.isEffectPlaying(click)) << "opening twice changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Books, LateDevice,
                         ::testing::Values(LateCase{"Playing", false, false},
                                           LateCase{"MusicPaused", true, false},
                                           LateCase{"LoopPaused", false, true}),
                         [](const ::testing::TestParamInfo<LateCase>& p) { return p.param.name; });

// The values are the silent flag, so false is the run with the dummy device.
INSTANTIATE_TEST_SUITE_P(DeviceAndSilent, Audio, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Silent" : "Device";
                         });

TEST(AudioWithoutDevice, RunsSilentWithOneLogLineAndKeepsItsBooks) {
    // Changing the environment may invalidate the pointer that getenv() returns, so the text is
    // copied at once. Afterwards the pointer only tells whether the variable was set at all.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ASSERT_EQ(SDL_Init(0), 0);
    {
        // Each block has a collector of its own, so that each can expect exactly one line.
        sdltest::LogCollector logs;
        SdlAudioPlayer audio(false);
        EXPECT_TRUE(audio.isSilent());
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_NE(logs.lines[0].find("silent"), std::string::npos) << logs.lines[0];
    }
    {
        // Opened late and not found: the books asked for before still answer.
        const auto dir =
            std::filesystem::temp_directory_path() / ("knotwork-no-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        for (const char* name : {"roll.wav", "music.wav"}) writeWav((dir / name).string(), 1);
        stage::FileSystem::shared().setResourceRoot(dir.string());
        sdltest::LogCollector logs;
        SdlAudioPlayer audio(false, SdlAudioPlayer::Opening::Later);
        audio.playMusic("music.wav", true);
        const unsigned loop = audio.playEffect("roll.wav", true);
        audio.openDevice();
        EXPECT_TRUE(audio.isSilent());
        // Neither the late construction nor the requests logged anything; the single line comes
        // from the failed opening.
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_NE(logs.lines[0].find("silent"), std::string::npos) << logs.lines[0];
        EXPECT_TRUE(audio.isMusicPlaying());
        EXPECT_TRUE(audio.isEffectPlaying(loop));
        std::filesystem::remove_all(dir);
    }
    SDL_Quit();
    // A variable that was set, even to an empty text, gets its value back; one that was not set is
    // removed again.
    if (old)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
