/*
 * Keeps sound state in memory: effects sit in a map under the id playEffect hands out, and music
 * is one file name with two flags. An effect stays in the map, paused or not, until it is stopped.
 */
#include "stage/platform/RecordingAudioPlayer.hpp"

namespace stage {

// Ids count up from 1, so a stopped effect's id does not soon come back for another sound.
unsigned RecordingAudioPlayer::playEffect(const std::string& file, bool loop) {
    const unsigned id = nextId_++;
    effects_[id] = {file, loop, false};
    started_.push_back(file);
    return id;
}

void RecordingAudioPlayer::pauseEffect(unsigned id) {
    if (auto it = effects_.find(id); it != effects_.end()) it->second.paused = true;
}

void RecordingAudioPlayer::resumeEffect(unsigned id) {
    if (auto it = effects_.find(id); it != effects_.end()) it->second.paused = false;
}

void RecordingAudioPlayer::pauseAllEffects() {
    for (auto& [id, e] : effects_) e.paused = true;
}

void RecordingAudioPlayer::resumeAllEffects() {
    for (auto& [id, e] : effects_) e.paused = false;
}

void RecordingAudioPlayer::playMusic(const std::string& file, bool loop) {
    music_ = file;
    musicLoop_ = loop;
    musicPaused_ = false;
    started_.push_back(file);
}

void RecordingAudioPlayer::stopMusic(bool) {
    music_.clear();
    musicPaused_ = false;
}

void RecordingAudioPlayer::pauseMusic() {
    // With no track set, a pause must not leave isMusicPaused() true.
    if (!music_.empty()) musicPaused_ = true;
}

void RecordingAudioPlayer::resumeMusic() {
    if (!music_.empty()) musicPaused_ = false;
}

// One file may play under several ids; a single unpaused one is enough.
bool RecordingAudioPlayer::isEffectPlaying(const std::string& file) const {
    for (const auto& [id, e] : effects_)
        if (e.file == file && !e.paused) return true;
    return false;
}

}  // namespace stage
