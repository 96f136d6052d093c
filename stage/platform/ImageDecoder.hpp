// ImageDecoder: turns an image file into RGBA pixels for a renderer, so that the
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
//
// decodeInBands hands a picture over a band of rows at a time where the file allows
// it, so that a texture can be filled without a whole second copy of its pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "stage/platform/PixelImage.hpp"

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

    // `begin(width, height)` once (false gives up), then `band(firstRow, rows, rgba)` top
    // to bottom. False when the picture cannot be had (lastFailure says why), even
    // after some bands. This one hands decode()'s picture over as one band.
    using BeginPicture = std::function<bool(int width, int height)>;
    using TakeBand = std::function<void(int firstRow, int rows, const std::uint8_t* rgba)>;
    [[nodiscard]] virtual bool decodeInBands(const std::string& path, const BeginPicture& begin,
                                             const TakeBand& band) {
        std::optional<PixelImage> image = decode(path);
        if (!image || image->empty() || !begin(image->width, image->height)) return false;
        band(0, image->height, image->rgba.data());
        return true;
    }
};

}  // namespace stage
