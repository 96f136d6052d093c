// SdlImageDecoder: image files decoded for the renderers: the game's PNG sheets by
// PngDecoder, anything else (JPEG, palette PNG) by SDL_image. IMG_Init is the
// caller's. Every PNG decodes on a worker thread of its own, band by band: prefetch()
// starts one ahead and its bands wait until a decode of the same file takes them;
// decodeInBands() hands each band on as soon as it is inflated, so a renderer fills
// its texture while the worker goes on, and holds one band, not a second picture.
// Nothing but bands crosses threads (no logging, no SDL state: SDL_image is used on
// the calling thread only).
// The files under way are the process's, not one decoder's: a host may start one
// before its renderer (and so its decoder) exists (prefetchFile), and the renderer's
// first decode() of it takes it. Every call is made on one thread, the game's.
//
//     SdlImageDecoder::prefetchFile(path);          // before the window opens
//     SdlImageDecoder images;
//     images.prefetch(path);                        // true: under way already
//     std::optional<PixelImage> p = images.decode(path);   // waits, if need be
#pragma once

#include <map>

#include "stage/platform/ImageDecoder.hpp"

namespace stage {

class SdlImageDecoder : public ImageDecoder {
  public:
    SdlImageDecoder() = default;
    SdlImageDecoder(const SdlImageDecoder&) = delete;
    SdlImageDecoder& operator=(const SdlImageDecoder&) = delete;

    [[nodiscard]] std::optional<PixelImage> decode(const std::string& path) override;
    [[nodiscard]] bool decodeInBands(const std::string& path, const BeginPicture& begin,
                                     const TakeBand& band) override;
    [[nodiscard]] std::string lastFailure() const override { return failure_; }
    // True when `path` is under way (started now or before).
    bool prefetch(const std::string& path) override;
    [[nodiscard]] bool isDecoded(const std::string& path) const override;
    static bool prefetchFile(const std::string& path);

    struct Stream;  // one file under way

  private:
    std::string failure_;
};

}  // namespace stage
