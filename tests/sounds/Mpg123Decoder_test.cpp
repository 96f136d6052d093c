// The game's own sounds through the phone's decoder and mixer: every effect decodes
// to 44.1 kHz stereo of about its length, and a missing file is refused, logged.
#include "stage/mp3/Mpg123Decoder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "stage/audio/Mixer.hpp"
#include "stage/core/Log.hpp"
#include "stage/resources/FileSystem.hpp"

namespace {

struct Lines : stage::LogSink {
    void write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// Reads the stream to its end and returns the frames, not samples: each frame is a left and a
// right value, hence the doubled buffer. loudest is only ever raised, so the caller must set it
// beforehand.
std::size_t framesOf(stage::SoundStream& s, int* loudest) {
    std::vector<std::int16_t> chunk(2 * 4096);
    std::size_t total = 0;
    for (std::size_t got; (got = s.read(chunk.data(), 4096)) > 0;) {
        total += got;
        for (std::size_t i = 0; i < 2 * got; ++i) *loudest = std::max(*loudest, std::abs(int{chunk[i]}));
    }
    return total;
}

TEST(Mpg123Decoder, TheGamesSoundsDecodeToTheirLength) {
    stage::FileSystem::shared().setResourceRoot(KNOTWORK_RESOURCES);
    stage::Mpg123Decoder decoder;
    struct Case {
        const char* file;
        double atLeast, atMost;  // seconds
    };
    for (const Case& c : {Case{"common_click.mp3", 0.02, 1.0}, Case{"level_BG.mp3", 30, 45}}) {
        SCOPED_TRACE(c.file);
        auto stream = decoder.open(c.file);
        ASSERT_NE(stream, nullptr);
        int loudest = 0;
        // Frames over frames per second: at 44100, 441000 frames make 10 s.
        const double seconds = static_cast<double>(framesOf(*stream, &loudest)) / stage::Mixer::kSampleRate;
        EXPECT_GE(seconds, c.atLeast);
        EXPECT_LE(seconds, c.atMost);
        EXPECT_GT(loudest, 1000) << "not silence";
        // framesOf left the stream at its end, so the read below gets frames only if the rewind
        // took effect.
        ASSERT_TRUE(stream->rewind());
        std::vector<std::int16_t> again(2 * 100);
        EXPECT_EQ(stream->read(again.data(), 100), 100u) << "a rewound track plays from its start";
    }
}

TEST(Mpg123Decoder, AMissingFileIsRefusedWithALogLine) {
    stage::FileSystem::shared().setResourceRoot(KNOTWORK_RESOURCES);
    Lines log;
    // Installed before the decoder and mixer exist, so a line logged while they are built would
    // count too.
    stage::LogSink* old = stage::setLogSink(&log);
    stage::Mpg123Decoder decoder;
    stage::Mixer mixer(decoder);
    EXPECT_EQ(mixer.playEffect("no_such_sound.mp3", false), 0u);
    // Restored before the ASSERT, which returns from the test on failure and would leave the
    // global sink pointing at a dead local.
    stage::setLogSink(old);
    // Exactly one line is expected, and the ASSERT also guards the lines[0] access below.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no_such_sound.mp3"), std::string::npos) << log.lines[0];
}

}  // namespace
