// Mpg123Decoder: the mixer's SoundDecoder for the game's MP3 files, with libmpg123.
// Files are found through the framework's FileSystem (the resource folder); every
// stream comes out as 16-bit stereo at 44.1 kHz whatever the file holds (a mono file
// is doubled, another rate is resampled by the library).
//
//     Mpg123Decoder decoder;
//     Mixer mixer(decoder);
#pragma once

#include "stage/audio/SoundSource.hpp"

namespace stage {

class Mpg123Decoder : public SoundDecoder {
  public:
    Mpg123Decoder();
    ~Mpg123Decoder() override;
    Mpg123Decoder(const Mpg123Decoder&) = delete;
    Mpg123Decoder& operator=(const Mpg123Decoder&) = delete;

    std::unique_ptr<SoundStream> open(const std::string& file) override;
};

}  // namespace stage
