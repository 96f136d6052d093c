/*
 * Keeps decoded effects in a cache by file name, one voice for each effect in play, and a single
 * open stream for music. The control calls change that state; sound comes out in pull, which adds
 * the music and then the voices into a 32-bit sum and clips it into the caller's buffer. Pausing
 * leaves a voice's position alone, so it resumes from the same sample.
 */
#include "stage/audio/Mixer.hpp"

#include <algorithm>
#include <cstdint>

namespace stage {

namespace {

constexpr std::size_t kReadFrames = 4096;

}  // namespace

// A file that fails to open is not cached, so the next request tries the decoder again.
std::shared_ptr<const std::vector<std::int16_t>> Mixer::effect(const std::string& file) {
    if (auto found = effects_.find(file); found != effects_.end()) return found->second;
    std::unique_ptr<SoundStream> stream = decoder_.open(file);
    if (!stream) return nullptr;
    auto samples = std::make_shared<std::vector<std::int16_t>>();
    std::vector<std::int16_t> chunk(kReadFrames * kChannels);
    for (std::size_t got; (got = stream->read(chunk.data(), kReadFrames)) > 0;)
        samples->insert(samples->end(), chunk.begin(), chunk.begin() + static_cast<long>(got * kChannels));
    effects_[file] = samples;
    return samples;
}

void Mixer::preloadEffect(const std::string& file) {
    (void)effect(file);
}

unsigned Mixer::playEffect(const std::string& file, bool loop) {
    auto samples = effect(file);
    // An empty sound must not become a voice: pull wraps a looping voice to sample 0 and reads it,
    // so that sample has to exist.
    if (!samples || samples->empty()) return 0;
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;  // 0 stays "no effect"
    voices_[id] = Voice{std::move(samples), 0, loop, false};
    return id;
}

void Mixer::stopEffect(unsigned id) {
    voices_.erase(id);
}

void Mixer::pauseEffect(unsigned id) {
    if (auto v = voices_.find(id); v != voices_.end()) v->second.paused = true;
}

void Mixer::resumeEffect(unsigned id) {
    if (auto v = voices_.find(id); v != voices_.end()) v->second.paused = false;
}

void Mixer::pauseAllEffects() {
    for (auto& [id, v] : voices_) v.paused = true;
}

void Mixer::resumeAllEffects() {
    for (auto& [id, v] : voices_) v.paused = false;
}

void Mixer::preloadMusic(const std::string& file) {
    // The track is streamed; opening it now finds a missing file early.
    if (musicFile_ != file || !music_) {
        // Opening a different file replaces the current track, so music in play falls silent until
        // playMusic.
        music_ = decoder_.open(file);
        musicFile_ = music_ ? file : "";
        musicPlaying_ = false;
    }
}

void Mixer::playMusic(const std::string& file, bool loop) {
    // A track that is already open, for instance from preloadMusic, is rewound instead of being
    // opened a second time.
    if (musicFile_ != file || !music_) {
        music_ = decoder_.open(file);
        musicFile_ = music_ ? file : "";
    } else {
        music_->rewind();
    }
    musicLoop_ = loop;
    musicPlaying_ = music_ != nullptr;
    musicPaused_ = false;
}

void Mixer::stopMusic(bool release) {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (release) {
        music_.reset();
        musicFile_.clear();
    } else if (music_) {
        music_->rewind();
    }
}

std::size_t Mixer::soundingEffects() const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const auto& v) { return !v.second.paused; }));
}

void Mixer::mixMusic(std::int32_t* sum, std::size_t frames) {
    if (!musicPlaying_ || musicPaused_ || !music_) return;
    chunk_.resize(frames * kChannels);
    std::size_t done = 0;
    bool rewound = false;  // a track that gives nothing even from its start must not spin
    while (done < frames) {
        // With 735 frames wanted and 200 left in a looping track, the first read gives 200, the
        // next gives 0 and rewinds, and the third is asked for 535, which land from sum[400] on.
        const std::size_t got = music_->read(chunk_.data(), frames - done);
        if (got == 0) {
            // The end of the track: again from the start, or silence from here.
            if (!musicLoop_ || rewound || !music_->rewind()) {
                musicPlaying_ = false;
                return;
            }
            rewound = true;
            continue;
        }
        rewound = false;
        for (std::size_t i = 0; i < got * kChannels; ++i) sum[done * kChannels + i] += chunk_[i];
        done += got;
    }
}

void Mixer::pull(std::int16_t* out, std::size_t frames) {
    // The sum is 32 bits wide so that loud sounds can add up before clipping: 30000 + 10000 stays
    // 40000 here and leaves as 32767.
    sum_.assign(frames * kChannels, 0);
    mixMusic(sum_.data(), frames);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) {
            const std::vector<std::int16_t>& s = *v.samples;
            for (std::size_t i = 0; i < frames * kChannels; ++i) {
                // Checked per sample, so a short loop can wrap several times within one buffer.
                if (v.at >= s.size()) {
                    if (!v.loop) break;
                    v.at = 0;
                }
                sum_[i] += s[v.at++];
            }
        }
        // A finished effect leaves; its id is then unknown and stopping it harmless.
        if (!v.loop && v.at >= v.samples->size())
            it = voices_.erase(it);
        else
            ++it;
    }
    for (std::size_t i = 0; i < frames * kChannels; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(sum_[i], INT16_MIN, INT16_MAX));
}

}  // namespace stage
