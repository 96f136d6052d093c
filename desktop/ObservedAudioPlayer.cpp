/*
 * Lets the inner player act before anything is reported, because its returned id or playing state
 * is the evidence that a sound began.
 */
#include "desktop/ObservedAudioPlayer.hpp"

#include "stage/core/EventObserver.hpp"

namespace knotwork {

unsigned ObservedAudioPlayer::playEffect(const std::string& file, bool loop) {
    const unsigned id = inner_.playEffect(file, loop);
    if (id != 0) stage::eventObserver().sound(file, loop);
    return id;
}

void ObservedAudioPlayer::playMusic(const std::string& file, bool loop) {
    inner_.playMusic(file, loop);
    if (inner_.isMusicPlaying()) stage::eventObserver().sound(file, loop);
}

}  // namespace knotwork
