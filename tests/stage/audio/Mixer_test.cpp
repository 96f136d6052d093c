// The mixer as the phone's shell hears it: pulled buffers carry every sounding effect
// and the music, added and clipped; paused sounds are silent and keep their place;
// finished effects leave; the music loops or ends.
#include "stage/audio/Mixer.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace stage;

namespace {

// Sounds made of one repeated sample value, `frames` frames long.
class FlatDecoder : public SoundDecoder {
  public:
    // A frame is one sample for each of the two channels, so a sound of 100 frames fills 200
    // samples.
    struct Sound {
        std::int16_t value;
        std::size_t frames;
    };
    std::map<std::string, Sound> sounds;
    // Counts successful opens only, which shows whether a sound was decoded again or reused.
    int opened = 0;

    std::unique_ptr<SoundStream> open(const std::string& file) override {
        const auto found = sounds.find(file);
        if (found == sounds.end()) return nullptr;
        ++opened;
        return std::make_unique<Stream>(found->second);
    }

  private:
    class Stream : public SoundStream {
      public:
        explicit Stream(Sound s) : sound_(s) {}
        // Gives fewer frames than asked for near the end and 0 once the sound is used up. A
        // 100-frame sound asked twice for 60 gives 60, then 40. The position can't pass the
        // length, so the subtraction can't wrap around.
        std::size_t read(std::int16_t* out, std::size_t frames) override {
            const std::size_t n = std::min(frames, sound_.frames - at_);
            for (std::size_t i = 0; i < n * 2; ++i) out[i] = sound_.value;
            at_ += n;
            return n;
        }
        bool rewind() override {
            at_ = 0;
            return true;
        }

      private:
        // A copy, so a stream already open doesn't depend on later changes to the table.
        Sound sound_;
        std::size_t at_ = 0;
    };
};

class MixerTest : public ::testing::Test {
  protected:
    MixerTest() {
        decoder.sounds = {{"click.mp3", {1000, 100}},
                          {"boom.mp3", {30000, 100}},
                          {"loop.mp3", {-7, 50}},
                          {"music.mp3", {5, 300}}};
    }
    // The left channel of the next `frames` frames.
    std::vector<int> pull(std::size_t frames) {
        // Filled with a value that no test expects, so samples the mixer leaves unwritten show up.
        // Silence has to be written as zeros.
        std::vector<std::int16_t> buffer(frames * 2, 12345);
        mixer.pull(buffer.data(), frames);
        std::vector<int> left;
        for (std::size_t i = 0; i < frames; ++i) {
            EXPECT_EQ(buffer[2 * i], buffer[2 * i + 1]) << "both channels of frame " << i;
            left.push_back(buffer[2 * i]);
        }
        return left;
    }
    static std::vector<int> flat(int value, std::size_t n) { return std::vector<int>(n, value); }

    // Declared before the mixer that is built from it: members are created in this order and
    // destroyed in reverse.
    FlatDecoder decoder;
    Mixer mixer{decoder};
};

TEST_F(MixerTest, NothingPlayingIsSilence) {
    EXPECT_EQ(pull(64), flat(0, 64));
}

TEST_F(MixerTest, EffectsAddUpAndFinishedOnesLeave) {
    const unsigned a = mixer.playEffect("click.mp3", false);
    const unsigned b = mixer.playEffect("click.mp3", false);
    // 0 is the answer for an effect that couldn't start, so a real one needs another number.
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(pull(60), flat(2000, 60));
    // Of the 100 frames 40 are left, so the buffer holds 40 summed frames and then 20 of silence.
    EXPECT_EQ(pull(60), [] {
        std::vector<int> v(40, 2000);
        v.resize(60, 0);
        return v;
    }());
    EXPECT_EQ(mixer.soundingEffects(), 0u);
    mixer.stopEffect(a);  // finished: harmless
    EXPECT_EQ(decoder.opened, 1) << "decoded once, kept";
}

TEST_F(MixerTest, TheSumIsClippedToSixteenBits) {
    mixer.playEffect("boom.mp3", false);
    mixer.playEffect("boom.mp3", false);
    // 30000 + 30000 = 60000 is above 32767. Cut to 16 bits without clipping it would turn into
    // -5536, a loud jump of sign.
    EXPECT_EQ(pull(10), flat(INT16_MAX, 10));
}

TEST_F(MixerTest, PausedSoundsAreSilentAndResumeWhereTheyWere) {
    const unsigned id = mixer.playEffect("click.mp3", false);
    EXPECT_EQ(pull(30), flat(1000, 30));
    mixer.pauseAllEffects();
    // Far more than the 70 frames left. Had the position moved on during the pause, nothing would
    // remain to resume.
    EXPECT_EQ(pull(500), flat(0, 500));
    mixer.resumeAllEffects();
    std::vector<int> rest = pull(80);
    EXPECT_EQ(std::count(rest.begin(), rest.end(), 1000), 70) << "the 70 frames it had left";
    // The effect ended in the last pull, so both calls get the number of a finished effect and
    // must simply return.
    mixer.pauseEffect(id);
    mixer.resumeEffect(id);
}

TEST_F(MixerTest, ALoopingEffectGoesOnUntilStopped) {
    const unsigned id = mixer.playEffect("loop.mp3", true);
    // Three and a half rounds of 50 frames, so the joins must fall inside the buffer without a
    // gap.
    EXPECT_EQ(pull(175), flat(-7, 175));
    mixer.stopEffect(id);
    EXPECT_EQ(pull(10), flat(0, 10));
}

TEST_F(MixerTest, TheMusicLoopsOrEndsAndPausesWithTheGame) {
    mixer.playMusic("music.mp3", true);
    EXPECT_TRUE(mixer.isMusicPlaying());
    EXPECT_EQ(pull(700), flat(5, 700)) << "over two rounds of a 300-frame track";
    mixer.pauseMusic();
    EXPECT_FALSE(mixer.isMusicPlaying());
    EXPECT_EQ(pull(100), flat(0, 100));
    mixer.resumeMusic();
    EXPECT_EQ(pull(10), flat(5, 10));

    // Replaces the looping track and starts from the beginning: all 300 frames are heard, then
    // silence.
    mixer.playMusic("music.mp3", false);
    EXPECT_EQ(pull(300), flat(5, 300));
    EXPECT_EQ(pull(10), flat(0, 10));
    EXPECT_FALSE(mixer.isMusicPlaying()) << "a track played once ends";

    mixer.playMusic("music.mp3", true);
    mixer.stopMusic(true);
    EXPECT_FALSE(mixer.isMusicPlaying());
    EXPECT_EQ(pull(10), flat(0, 10));
}

TEST_F(MixerTest, AMissingFileStartsNothing) {
    EXPECT_EQ(mixer.playEffect("missing.mp3", false), 0u);
    mixer.playMusic("missing.mp3", true);
    EXPECT_FALSE(mixer.isMusicPlaying());
    EXPECT_EQ(pull(10), flat(0, 10));
}

TEST_F(MixerTest, AnEmptyLoopingTrackDoesNotSpin) {
    // With no frames, read gives 0 while rewind still succeeds, so reading and rewinding until the
    // buffer is full would go on forever. The mixer has to give the track up.
    decoder.sounds["empty.mp3"] = {1, 0};
    mixer.playMusic("empty.mp3", true);
    EXPECT_EQ(pull(10), flat(0, 10));
    EXPECT_FALSE(mixer.isMusicPlaying());
}

}  // namespace
