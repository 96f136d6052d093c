#include "stage/mp3/Mpg123Decoder.hpp"

#include <mpg123.h>

#include "stage/audio/Mixer.hpp"
#include "stage/core/Log.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/ResourceManifest.hpp"

namespace stage {

namespace {

class Mpg123Stream : public SoundStream {
  public:
    explicit Mpg123Stream(mpg123_handle* handle) : handle_(handle) {}
    ~Mpg123Stream() override {
        mpg123_close(handle_);
        mpg123_delete(handle_);
    }
    // The stream is the handle's sole owner; a copy would close and delete it twice.
    Mpg123Stream(const Mpg123Stream&) = delete;
    Mpg123Stream& operator=(const Mpg123Stream&) = delete;

    std::size_t read(std::int16_t* out, std::size_t frames) override {
        // A frame is one sample per channel: with two channels, 4 bytes, so 512 frames ask for
        // 2048 bytes.
        const std::size_t frameBytes = sizeof(std::int16_t) * Mixer::kChannels;
        auto* bytes = reinterpret_cast<unsigned char*>(out);
        std::size_t got = 0;
        // One mpg123_read() may deliver less than asked, so reading goes on until the buffer is
        // full or the stream stops.
        while (got < frames * frameBytes) {
            std::size_t done = 0;
            const int result = mpg123_read(handle_, bytes + got, frames * frameBytes - got, &done);
            got += done;
            // Announces the output format rather than an end or an error; stopping here would cut
            // the sound off.
            if (result == MPG123_NEW_FORMAT) continue;
            if (result != MPG123_OK) break;  // MPG123_DONE at the end, or a damaged frame
            // Success without any bytes would otherwise loop forever.
            if (done == 0) break;
        }
        // Converts bytes back to whole frames. Fewer than requested means the data ended or
        // decoding stopped.
        return got / frameBytes;
    }

    bool rewind() override { return mpg123_seek(handle_, 0, SEEK_SET) >= 0; }

  private:
    mpg123_handle* handle_;
};

}  // namespace

Mpg123Decoder::Mpg123Decoder() {
#if MPG123_API_VERSION < 46
    // Before API 46 the library needs this global set-up before a handle is created.
    mpg123_init();
#endif
}

Mpg123Decoder::~Mpg123Decoder() {
#if MPG123_API_VERSION < 46
    mpg123_exit();
#endif
}

std::unique_ptr<SoundStream> Mpg123Decoder::open(const std::string& file) {
    ResourceManifest::shared().verify(file);
    const std::string path = FileSystem::shared().fullPath(file);
    std::string why;
    if (!FileSystem::plainFileSize(path, FileLimits::kSound, &why)) {
        log("sound: cannot open \"%s\": %s", file.c_str(), why.c_str());
        return nullptr;
    }
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle) {
        warn("sound: cannot start the MP3 decoder for \"%s\": %s", file.c_str(),
             mpg123_plain_strerror(error));
        return nullptr;
    }
    // One output format for every file: the mixer adds samples as they come. Setting
    // the flags replaces them all, so gapless decoding is asked for again: without it
    // the encoder's delay and padding play as a gap at every restart of a loop.
    mpg123_param(handle, MPG123_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET | MPG123_GAPLESS, 0);
    mpg123_param(handle, MPG123_FORCE_RATE, Mixer::kSampleRate, 0);
    mpg123_format_none(handle);
    mpg123_format(handle, Mixer::kSampleRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(handle, path.c_str()) != MPG123_OK) {
        warn("sound: cannot open \"%s\": %s", file.c_str(), mpg123_strerror(handle));
        mpg123_delete(handle);
        return nullptr;
    }
    return std::make_unique<Mpg123Stream>(handle);
}

}  // namespace stage
