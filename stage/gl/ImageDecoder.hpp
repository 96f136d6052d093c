// ImageDecoder: turns an image file into RGBA pixels for the GL renderer, so that the
// renderer needs no image library. The desktop hands it SDL_image's decoder; a phone
// build hands it its own.
//
// A decoder that can work on other threads may start a file ahead (prefetch); a
// single-threaded one says it cannot, and decode() does all the work when asked.
//
//     SdlImageDecoder images;
//     GlRenderer gl(images, glyphs);
//     images.prefetch("next.png");          // true: decoding on a worker
//     if (images.isDecoded("next.png")) ... // decode() returns at once
#pragma once

#include <optional>
#include <string>

#include "stage/gl/PixelImage.hpp"

namespace stage {

class ImageDecoder {
  public:
    virtual ~ImageDecoder() = default;
    // Nothing when the file cannot be read or decoded; the caller logs that once,
    // with lastFailure() saying why. A file started ahead is waited for and handed
    // over (the decoder keeps no copy).
    [[nodiscard]] virtual std::optional<PixelImage> decode(const std::string& path) = 0;
    // Why the last decode() gave nothing ("" when the decoder does not say).
    [[nodiscard]] virtual std::string lastFailure() const { return {}; }
    // Starts decoding `path` ahead; true when it is under way (now or since before),
    // false when this decoder cannot.
    virtual bool prefetch(const std::string& path) { return false; }
    // Whether `path` was started ahead and is done, so that decode() will not wait.
    [[nodiscard]] virtual bool isDecoded(const std::string& path) const { return false; }
};

}  // namespace stage
