// SoundSource: where the mixer's samples come from. A decoder opens a sound file by
// name as a stream of 16-bit stereo frames at 44.1 kHz; the mixer reads effects whole
// when they are preloaded and streams the music track as it plays.
//
//     std::unique_ptr<SoundStream> s = decoder.open("common_click.mp3");
//     std::size_t got = s->read(frames, 1024);   // 0 at the end
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace stage {

class SoundStream {
  public:
    virtual ~SoundStream() = default;
    // Up to `frames` frames (2 samples each, left then right) into `out`; fewer only at
    // the end of the sound.
    virtual std::size_t read(std::int16_t* out, std::size_t frames) = 0;
    // Back to the start (a looping track); false when the stream cannot.
    virtual bool rewind() = 0;
};

class SoundDecoder {
  public:
    virtual ~SoundDecoder() = default;
    // Null (having logged why) for a file that is missing or not a sound.
    virtual std::unique_ptr<SoundStream> open(const std::string& file) = 0;
};

}  // namespace stage
