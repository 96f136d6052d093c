/*
 * Plays effects and music through SDL_mixer, or, while silent_ is set, only notes the requests in
 * books_. Nearly every public call branches on silent_ first, so callers get ids and answers in
 * either state. If opening was put off, openDevice() starts the device later and playBooks()
 * carries the noted state over to real channels. From then on effects are found through
 * channelIds_, which maps a mixer channel to the id given out, and loaded sounds stay cached by
 * file name in chunks_ and tracks_.
 */
#include "stage/sdl/SdlAudioPlayer.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "stage/core/Log.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/ResourceManifest.hpp"

namespace stage {

namespace {

// Also the length of channelIds_. With 32 effects sounding or paused, a 33rd finds no free channel
// and playEffect() returns 0.
constexpr int kChannels = 32;
// An effect asked for this long before the device opened is heard late rather than not at all.
constexpr std::uint64_t kLateEffectMs = 1000;

// ALSA prints a screenful of "cannot find card" while SDL probes a machine that has
// no sound card; the one line the game logs says it better.
class QuietStderr {
  public:
    // Points descriptor 2 itself at /dev/null, because a C library's output would not pass through
    // any C++ stream. The flush comes first so that text already buffered still goes to the real
    // stderr.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 2);
            close(null);
        }
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace

SdlAudioPlayer::SdlAudioPlayer(bool silent, Opening opening) {
    if (silent) return;
    if (opening == Opening::Later) {
        waiting_ = true;
        return;
    }
    silent_ = !startDevice();
}

// Does something only once, and only if opening was put off. silent_ has to be updated before
// playBooks(), which calls playMusic() and pauseMusic(): with silent_ still set they would write
// to the books again. If the device fails to start, books_ is kept and goes on answering.
void SdlAudioPlayer::openDevice() {
    if (!waiting_) return;
    waiting_ = false;
    silent_ = !startDevice();
    if (!silent_) playBooks();
    effectPreloads_.clear();
    musicPreloads_.clear();
    askedAt_.clear();
}

void SdlAudioPlayer::playBooks() {
    // Loading goes through the caches, so a file asked for twice is read once.
    for (const std::string& file : effectPreloads_) chunk(file);
    for (const std::string& file : musicPreloads_) track(file);
    if (!books_.music().empty()) {
        playMusic(books_.music(), books_.isMusicLooping());
        if (books_.isMusicPaused()) pauseMusic();
    }
    const std::uint64_t now = SDL_GetTicks64();
    for (const auto& [id, effect] : books_.effects()) {
        const auto asked = askedAt_.find(id);
        // A one-shot asked for at 4200 ms is played if the device opens at 5000 (800 ms late) and
        // dropped at 5300 (1100 ms). A loop is started however old it is, since it would still be
        // sounding.
        const bool recent = asked != askedAt_.end() && now - asked->second <= kLateEffectMs;
        if (!effect.loop && !recent) continue;
        Mix_Chunk* c = chunk(effect.file);
        const int ch = c ? Mix_PlayChannel(-1, c, effect.loop ? -1 : 0) : -1;
        if (ch < 0) continue;
        // The effect keeps the id its caller already holds, so a later stop or pause still reaches
        // it.
        channelIds_[static_cast<std::size_t>(ch)] = id;
        if (effect.paused) Mix_Pause(ch);
    }
    // Ids go on from the last one handed out, so no id names two effects.
    nextId_ = highestId_ + 1;
    // 0 means "no effect", so the counter skips it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    books_ = RecordingAudioPlayer();
}

bool SdlAudioPlayer::startDevice() {
    std::string error;
    {
        // The inner block ends before the warning below, so stderr is restored by then. The error
        // is copied into a string because later SDL calls may overwrite SDL's own text.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!error.empty()) {
        warn("audio: no sound device (%s); the game runs silent", error.c_str());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    // The index is the channel number, and 0 marks a channel without an id.
    channelIds_.assign(kChannels, 0);
    return true;
}

SdlAudioPlayer::~SdlAudioPlayer() {
    if (silent_) return;
    // Playback stops before the chunks and tracks are freed, and they are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [file, m] : tracks_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A plain file within the sounds' bound, checked against the manifest on its first load.
bool SdlAudioPlayer::fileExists(const std::string& file) {
    ResourceManifest::shared().verify(file);
    std::string why;
    if (FileSystem::plainFileSize(FileSystem::shared().fullPath(file), FileLimits::kSound, &why)) return true;
    // insert() reports true only for a name not yet in missing_, so a missing file is logged once
    // however often it is asked for.
    if (missing_.insert(file).second) log("audio: no sound file \"%s\" (%s)", file.c_str(), why.c_str());
    return false;
}

Mix_Chunk* SdlAudioPlayer::chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (fileExists(file)) {
        c = Mix_LoadWAV(FileSystem::shared().fullPath(file).c_str());
        if (!c) warn("audio: cannot load \"%s\": %s", file.c_str(), Mix_GetError());
    }
    chunks_.emplace(file, c);  // a failure is remembered: logged once, not retried
    return c;
}

Mix_Music* SdlAudioPlayer::track(const std::string& file) {
    if (auto it = tracks_.find(file); it != tracks_.end()) return it->second;
    Mix_Music* m = nullptr;
    if (fileExists(file)) {
        m = Mix_LoadMUS(FileSystem::shared().fullPath(file).c_str());
        if (!m) warn("audio: cannot load \"%s\": %s", file.c_str(), Mix_GetError());
    }
    // A failed load is cached as null here too, until stopMusic(true) erases the entry of the
    // current track.
    tracks_.emplace(file, m);
    return m;
}

int SdlAudioPlayer::channelOf(unsigned id) const {
    // Without this check, id 0 would match the first channel that has no id.
    if (id == 0) return -1;
    for (int ch = 0; ch < static_cast<int>(channelIds_.size()); ++ch)
        if (channelIds_[static_cast<std::size_t>(ch)] == id) return Mix_Playing(ch) ? ch : -1;
    return -1;
}

// --- effects -------------------------------------------------------------------------

void SdlAudioPlayer::preloadEffect(const std::string& file) {
    if (silent_) {
        if (fileExists(file)) books_.preloadEffect(file);
        if (waiting_) effectPreloads_.push_back(file);
        return;
    }
    chunk(file);
}

unsigned SdlAudioPlayer::playEffect(const std::string& file, bool loop) {
    if (silent_) {
        const unsigned id = fileExists(file) ? books_.playEffect(file, loop) : 0;
        // The time lets playBooks() judge how late the effect is, and the highest id lets
        // numbering continue after it.
        if (waiting_ && id != 0) {
            askedAt_[id] = SDL_GetTicks64();
            highestId_ = std::max(highestId_, id);
        }
        return id;
    }
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    const int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) {
        warn("audio: cannot play \"%s\": %s", file.c_str(), Mix_GetError());
        return 0;
    }
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    // Overwrites the id of whatever ended on this channel, so the old id no longer finds it.
    channelIds_[static_cast<std::size_t>(ch)] = id;
    return id;
}

void SdlAudioPlayer::stopEffect(unsigned id) {
    if (silent_) return books_.stopEffect(id);
    if (const int ch = channelOf(id); ch >= 0) {
        Mix_HaltChannel(ch);
        channelIds_[static_cast<std::size_t>(ch)] = 0;
    }
}

void SdlAudioPlayer::pauseEffect(unsigned id) {
    if (silent_) return books_.pauseEffect(id);
    if (const int ch = channelOf(id); ch >= 0) Mix_Pause(ch);
}

void SdlAudioPlayer::resumeEffect(unsigned id) {
    if (silent_) return books_.resumeEffect(id);
    if (const int ch = channelOf(id); ch >= 0) Mix_Resume(ch);
}

void SdlAudioPlayer::stopAllEffects() {
    if (silent_) return books_.stopAllEffects();
    Mix_HaltChannel(-1);
    channelIds_.assign(channelIds_.size(), 0);
}

void SdlAudioPlayer::pauseAllEffects() {
    if (silent_) return books_.pauseAllEffects();
    Mix_Pause(-1);
}

void SdlAudioPlayer::resumeAllEffects() {
    if (silent_) return books_.resumeAllEffects();
    // Mix_Resume leaves playing and stopped channels as they are.
    Mix_Resume(-1);
}

bool SdlAudioPlayer::isEffectPlaying(unsigned id) const {
    if (silent_) return books_.effects().count(id) != 0;
    // True for a paused effect as well, since its channel is still in use.
    return channelOf(id) >= 0;
}

bool SdlAudioPlayer::isEffectPaused(unsigned id) const {
    if (silent_) {
        auto it = books_.effects().find(id);
        return it != books_.effects().end() && it->second.paused;
    }
    const int ch = channelOf(id);
    return ch >= 0 && Mix_Paused(ch);
}

// --- music ---------------------------------------------------------------------------

void SdlAudioPlayer::preloadMusic(const std::string& file) {
    if (silent_) {
        if (fileExists(file)) books_.preloadMusic(file);
        if (waiting_) musicPreloads_.push_back(file);
        return;
    }
    track(file);
}

void SdlAudioPlayer::playMusic(const std::string& file, bool loop) {
    if (silent_) {
        if (fileExists(file)) {
            books_.playMusic(file, loop);
        } else {
            // A missing file still ends the music before it, as the branch with a device does by
            // halting first.
            books_.stopMusic(false);
        }
        return;
    }
    Mix_HaltMusic();
    musicStarted_ = false;
    musicPaused_ = false;
    Mix_Music* m = track(file);
    if (!m) return;
    // Mix_PlayMusic counts plays, so once is 1, whereas Mix_PlayChannel counts repeats, so once is
    // 0. In both, -1 loops without end.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
        warn("audio: cannot play \"%s\": %s", file.c_str(), Mix_GetError());
        return;
    }
    music_ = file;
    musicStarted_ = true;
}

void SdlAudioPlayer::stopMusic(bool release) {
    if (silent_) return books_.stopMusic(release);
    Mix_HaltMusic();
    musicStarted_ = false;
    musicPaused_ = false;
    if (release) {
        // The entry is erased along with the track, so the cache keeps no freed pointer and the
        // next playMusic() of that file loads it again.
        if (auto it = tracks_.find(music_); it != tracks_.end()) {
            if (it->second) Mix_FreeMusic(it->second);
            tracks_.erase(it);
        }
    }
}

void SdlAudioPlayer::pauseMusic() {
    if (silent_) return books_.pauseMusic();
    // Acts only on music that was started and is not yet paused, which keeps musicPaused_ in step
    // with the mixer.
    if (!musicStarted_ || musicPaused_) return;
    Mix_PauseMusic();
    musicPaused_ = true;
}

void SdlAudioPlayer::resumeMusic() {
    if (silent_) return books_.resumeMusic();
    if (!musicStarted_ || !musicPaused_) return;
    Mix_ResumeMusic();
    musicPaused_ = false;
}

bool SdlAudioPlayer::isMusicPlaying() const {
    if (silent_) return books_.isMusicPlaying();
    // A track played once stops being "playing" when it ends.
    return musicStarted_ && !musicPaused_ && Mix_PlayingMusic();
}

}  // namespace stage
