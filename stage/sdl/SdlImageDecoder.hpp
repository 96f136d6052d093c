// SdlImageDecoder: image files decoded for the renderers: the game's PNG sheets by
// PngDecoder, anything else (JPEG, palette PNG) by SDL_image. IMG_Init is the
// caller's. prefetch() decodes on a worker thread of its own; the pixels wait there
// until decode() takes them, and nothing but the result crosses threads (no logging,
// no SDL state: SDL_image is used on the calling thread only).
//
//     SdlImageDecoder images;
//     images.prefetch(path);                       // decoding starts now
//     std::optional<PixelImage> p = images.decode(path);   // waits, if need be
#pragma once

#include <future>
#include <map>

#include "stage/gl/ImageDecoder.hpp"

namespace stage {

class SdlImageDecoder : public ImageDecoder {
  public:
    SdlImageDecoder() = default;
    ~SdlImageDecoder() override;
    SdlImageDecoder(const SdlImageDecoder&) = delete;
    SdlImageDecoder& operator=(const SdlImageDecoder&) = delete;

    [[nodiscard]] std::optional<PixelImage> decode(const std::string& path) override;
    [[nodiscard]] std::string lastFailure() const override { return failure_; }
    bool prefetch(const std::string& path) override;
    [[nodiscard]] bool isDecoded(const std::string& path) const override;

    // One file's outcome, as a worker hands it over.
    struct Ahead {
        std::optional<PixelImage> image;
        bool other = false;  // not PngDecoder's: SDL_image decodes it when asked
        std::string error;
    };

  private:
    std::map<std::string, std::future<Ahead>> ahead_;
    std::string failure_;
};

}  // namespace stage
