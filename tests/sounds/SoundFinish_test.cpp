// What a listener hears of each built sound at its edges: no offset off zero (a thump
// at its start and end, lost headroom), no silence after an effect has rung out (it
// holds the channel and delays the next one), and a music loop whose last moment is
// as loud as its first (no bump at every restart).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "stage/mp3/Mpg123Decoder.hpp"
#include "stage/resources/FileSystem.hpp"

namespace {

constexpr double kRate = 44100;

// The sound as mono samples in -1..1.
std::vector<double> decoded(const std::string& file) {
    stage::Mpg123Decoder decoder;
    std::vector<double> mono;
    const auto stream = decoder.open(file);
    if (!stream) return mono;
    std::vector<std::int16_t> chunk(2 * 4096);
    for (std::size_t got; (got = stream->read(chunk.data(), 4096)) > 0;)
        for (std::size_t i = 0; i < got; ++i) mono.push_back((chunk[2 * i] + chunk[2 * i + 1]) / 65536.0);
    return mono;
}

double rmsDb(const std::vector<double>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return 10 * std::log10(std::max(sum / static_cast<double>(to - from), 1e-12));
}

struct Sound {
    const char* name;
    bool loops;
};

const Sound kSounds[] = {
    {"common_click.mp3", false}, {"common_ failure.mp3", false}, {"common_win.mp3", false},
    {"car_run.mp3", false},      {"collide_stone.mp3", false},   {"stone_fall.mp3", false},
    {"boom.mp3", false},         {"thunder.mp3", false},         {"car_fly.mp3", false},
    {"reduce.mp3", false},       {"patter.mp3", false},          {"canker.mp3", false},
    {"stone_roll.mp3", true},    {"entireBG.mp3", true},         {"level_BG.mp3", true},
};

TEST(SoundEdges, NoOffsetNoSilentTailAndLoopsThatJoinLevel) {
    stage::FileSystem::shared().setResourceRoot(KNOTWORK_RESOURCES);
    for (const Sound& s : kSounds) {
        SCOPED_TRACE(s.name);
        const std::vector<double> samples = decoded(s.name);
        ASSERT_GT(samples.size(), 1000u);
        double mean = 0;
        for (const double v : samples) mean += v;
        mean /= static_cast<double>(samples.size());
        EXPECT_LT(std::fabs(mean), 0.002) << "offset off zero";
        if (s.loops) {
            const std::size_t k = static_cast<std::size_t>(0.05 * kRate);
            EXPECT_LT(std::fabs(rmsDb(samples, samples.size() - k, samples.size()) - rmsDb(samples, 0, k)),
                      1.5)
                << "the last 50 ms against the first, dB";
            continue;
        }
        // After the last sample above -50 dBFS: the fade, not a stretch of silence.
        std::size_t last = samples.size();
        while (last > 0 && std::fabs(samples[last - 1]) < std::pow(10, -50 / 20.0)) --last;
        EXPECT_LT((samples.size() - last) / kRate, 0.1) << "seconds of silence at the end";
    }
}

}  // namespace
