/*
 * Forwards sound requests to the director's audio player after checking null names, ids and two
 * GameConfig flags, which are read afresh at each call. Mute blocks starting an effect and
 * resuming anything, yet never stopping or pausing, so sound can be silenced in either state. The
 * pass flag holds back new effects only.
 */
#include "app/VoiceUtil.hpp"

#include "app/GameConfig.hpp"
#include "stage/platform/AudioPlayer.hpp"
#include "stage/scene/Director.hpp"

namespace {

stage::AudioPlayer& player() {
    return stage::Director::shared().audio();
}

bool muted() {
    // A null config counts as not muted.
    const GameConfig* config = GameConfig::shareConfig();
    return config && config->getIsMute4Effect();
}

bool passing() {
    const GameConfig* config = GameConfig::shareConfig();
    return config && config->getIsPass();
}

}  // namespace

void VoiceUtil::loadEffect(const char* file) {
    // Neither flag is looked at, so an effect loaded while muted is ready after unmuting.
    if (file) player().preloadEffect(file);
}

int VoiceUtil::playEffect(const char* file, bool loop) {
    if (!file || muted() || passing()) return 0;
    return static_cast<int>(player().playEffect(file, loop));
}

void VoiceUtil::stopEffect(int id) {
    // The test comes before the cast because a negative id would turn into a huge unsigned one.
    if (id > 0) player().stopEffect(static_cast<unsigned>(id));
}

void VoiceUtil::pauseEffect(int id) {
    if (id > 0) player().pauseEffect(static_cast<unsigned>(id));
}

void VoiceUtil::resumeEffect(int id) {
    if (id >= 1 && !muted()) player().resumeEffect(static_cast<unsigned>(id));
}

void VoiceUtil::stopAllEffect() {
    player().stopAllEffects();
}

void VoiceUtil::pauseAllEffect() {
    player().pauseAllEffects();
}

void VoiceUtil::resumeAllEffect() {
    if (!muted()) player().resumeAllEffects();
}

void VoiceUtil::loadBackgroundMusic(const char* file) {
    if (file) player().preloadMusic(file);
}

void VoiceUtil::playBackgroundMusic(const char* file, bool loop) {
    if (!file) return;
    player().playMusic(file, loop);
    if (muted()) player().pauseMusic();
}

void VoiceUtil::stopBackgroundMusic(bool release) {
    player().stopMusic(release);
}

void VoiceUtil::pauseBackgroundMusic() {
    player().pauseMusic();
}

void VoiceUtil::resumeBackgroundMusic() {
    if (!muted()) player().resumeMusic();
}
