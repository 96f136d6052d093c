// SdlAudioPlayer with the dummy audio driver, and silent (as headless runs are, and as
// a machine with no sound device is): the same books either way.
#include <gtest/gtest.h>

#include <SDL.h>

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
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + samples * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    std::fwrite("data", 1, 4, f);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50) * 40));
    std::fclose(f);
}

class Audio : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("knotwork-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        writeWav((dir / "click.wav").string(), 5);
        writeWav((dir / "roll.wav").string(), 5);
        writeWav((dir / "music.wav").string(), 5);
        stage::FileSystem::shared().setResourceRoot(dir.string());
        ASSERT_EQ(SDL_Init(0), 0);
        audio = std::make_unique<SdlAudioPlayer>(/*silent*/ GetParam());
        ASSERT_EQ(audio->isSilent(), GetParam()) << "the dummy driver should open";
    }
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
    EXPECT_GE(a, 1u);
    EXPECT_GE(b, 1u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio->isEffectPlaying(a));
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
    audio->pauseMusic();
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic(true);
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic("music.wav", false);
    EXPECT_TRUE(audio->isMusicPlaying()) << "a released track loads again";
}

TEST_P(Audio, MissingFilesStartNothingAndAreLoggedOnce) {
    sdltest::LogCollector logs;
    EXPECT_EQ(audio->playEffect("nothere.mp3", false), 0u);
    EXPECT_EQ(audio->playEffect("nothere.mp3", false), 0u);
    audio->playMusic("nomusic.mp3", true);
    audio->playMusic("nomusic.mp3", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(logs.count("nothere.mp3"), 1);
    EXPECT_EQ(logs.count("nomusic.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(DeviceAndSilent, Audio, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Silent" : "Device";
                         });

TEST(AudioWithoutDevice, RunsSilentWithOneLogLineAndKeepsItsBooks) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ASSERT_EQ(SDL_Init(0), 0);
    {
        sdltest::LogCollector logs;
        SdlAudioPlayer audio(false);
        EXPECT_TRUE(audio.isSilent());
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_NE(logs.lines[0].find("silent"), std::string::npos) << logs.lines[0];
    }
    SDL_Quit();
    if (old)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
