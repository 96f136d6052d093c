// Every sound the game plays, as built into the resources: a real MP3 under its
// exact name, carrying the encoder delay and padding that a gapless decoder trims
// (without them a looping track stutters at its seam), short for an effect and at
// least 30 s for a music loop; and what a listener hears at its edges: no offset off
// zero (a thump at its start and end, lost headroom), no silence after an effect has
// rung out (it holds the channel and delays the next one), and a loop whose last
// moment is as loud as its first (no bump at every restart).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stage/mp3/Mpg123Decoder.hpp"
#include "stage/resources/FileSystem.hpp"

namespace {

struct Mp3Info {
    int sampleRate = 0;
    int channels = 0;
    long frames = 0;  // audio frames, without the tag frame
    int encoderDelay = 0;
    int padding = 0;
    [[nodiscard]] double seconds() const {
        return static_cast<double>(frames * 1152 - encoderDelay - padding) / sampleRate;
    }
};

std::uint32_t be32(const std::string& d, std::size_t at) {
    return (std::uint32_t(std::uint8_t(d[at])) << 24) | (std::uint32_t(std::uint8_t(d[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(d[at + 2])) << 8) | std::uint32_t(std::uint8_t(d[at + 3]));
}

// Walks MPEG-1 Layer III frames from the first byte to the last (an ID3v2 tag in
// front and an ID3v1 tag at the end are allowed) and reads the Info/Xing tag of
// the first frame with its encoder extension. Fails with a reason in `why`.
std::optional<Mp3Info> readMp3(const std::string& d, std::string* why) {
    static const int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRates[4] = {44100, 48000, 32000, 0};
    std::size_t pos = 0;
    if (d.compare(0, 3, "ID3") == 0 && d.size() >= 10)
        pos = 10 + ((std::size_t(d[6] & 0x7F) << 21) | (std::size_t(d[7] & 0x7F) << 14) |
                    (std::size_t(d[8] & 0x7F) << 7) | std::size_t(d[9] & 0x7F));
    std::size_t end = d.size();
    if (end >= 128 && d.compare(end - 128, 3, "TAG") == 0) end -= 128;

    Mp3Info info;
    long total = 0;
    std::size_t first = pos;
    while (pos < end) {
        if (pos + 4 > end) return *why = "truncated frame header", std::nullopt;
        const std::uint32_t h = be32(d, pos);
        if ((h >> 21) != 0x7FF) return *why = "no frame sync at byte " + std::to_string(pos), std::nullopt;
        if (((h >> 19) & 3) != 3 || ((h >> 17) & 3) != 1)
            return *why = "not MPEG-1 Layer III at byte " + std::to_string(pos), std::nullopt;
        const int bitrate = kBitrates[(h >> 12) & 15], rate = kRates[(h >> 10) & 3];
        if (bitrate == 0 || rate == 0)
            return *why = "bad bitrate or rate at byte " + std::to_string(pos), std::nullopt;
        if (total == 0) {
            info.sampleRate = rate;
            info.channels = ((h >> 6) & 3) == 3 ? 1 : 2;
        } else if (rate != info.sampleRate) {
            return *why = "sample rate changes at byte " + std::to_string(pos), std::nullopt;
        }
        pos += 144 * bitrate * 1000 / rate + ((h >> 9) & 1);
        ++total;
    }
    if (pos != end) return *why = "the last frame runs past the end of the file", std::nullopt;

    // The tag sits after the first frame's side information (17 bytes mono, 32 stereo).
    std::size_t tag = first + 4 + (info.channels == 1 ? 17 : 32);
    if (tag + 8 > end || (d.compare(tag, 4, "Info") != 0 && d.compare(tag, 4, "Xing") != 0))
        return *why = "no Info/Xing tag in the first frame", std::nullopt;
    const std::uint32_t flags = be32(d, tag + 4);
    std::size_t ext =
        tag + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    if (ext + 24 > end || d.compare(ext, 4, "LAME") != 0)
        return *why = "no encoder extension with the gapless delay and padding", std::nullopt;
    info.encoderDelay = (std::uint8_t(d[ext + 21]) << 4) | (std::uint8_t(d[ext + 22]) >> 4);
    info.padding = ((std::uint8_t(d[ext + 22]) & 0x0F) << 8) | std::uint8_t(d[ext + 23]);
    info.frames = total - 1;
    return info;
}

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
    bool music;
};

// The exact names the game plays; note the blank in "common_ failure.mp3".
const Sound kSounds[] = {
    {"common_click.mp3", false},  {"common_ failure.mp3", false}, {"common_win.mp3", false},
    {"entireBG.mp3", true},       {"level_BG.mp3", true},         {"car_run.mp3", false},
    {"collide_stone.mp3", false}, {"stone_fall.mp3", false},      {"stone_roll.mp3", false},
    {"boom.mp3", false},          {"thunder.mp3", false},         {"car_fly.mp3", false},
    {"reduce.mp3", false},        {"patter.mp3", false},          {"canker.mp3", false},
};

}  // namespace

TEST(Sounds, EveryOneIsAGaplessMp3OfTheRightLength) {
    stage::FileSystem::shared().setResourceRoot(KNOTWORK_RESOURCES);
    auto check = [](const Sound& s) {
        const auto bytes = stage::FileSystem::shared().readFile(s.name);
        ASSERT_TRUE(bytes.has_value()) << "missing from " << KNOTWORK_RESOURCES;
        std::string why;
        const auto info = readMp3(*bytes, &why);
        ASSERT_TRUE(info.has_value()) << why;
        EXPECT_EQ(info->sampleRate, 44100);
        EXPECT_GT(info->encoderDelay, 0) << "a gapless decoder needs the encoder delay";
        EXPECT_LT(info->padding, 2 * 1152);
        if (s.music) {
            EXPECT_GE(info->seconds(), 30.0);
            EXPECT_EQ(info->channels, 2);
        } else {
            EXPECT_GT(info->seconds(), 0.03);
            EXPECT_LE(info->seconds(), 5.0) << "an effect should be short";
        }
    };
    for (const Sound& s : kSounds) {
        SCOPED_TRACE(s.name);
        check(s);
    }
}

TEST(Mp3Reader, RejectsWhatIsNotAnMp3) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string frameHeader = "\xFF\xFB\x90\x64";  // MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, stereo
    const Case cases[] = {
        {"a WAV file", "RIFF\x24\0\0\0WAVEfmt "},
        {"an empty file", ""},
        {"one frame header and nothing else", frameHeader},
        {"a whole frame without a tag", frameHeader + std::string(417 - 4, '\0')},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(readMp3(c.bytes, &why).has_value()) << c.what;
    }
}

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
        // The music loops, and the stone's rolling rumble, which loops too.
        if (s.music || std::string(s.name) == "stone_roll.mp3") {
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
