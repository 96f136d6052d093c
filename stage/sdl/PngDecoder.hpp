// PngDecoder: the desktop's fast path for the game's sheets: 8-bit RGBA or RGB PNG
// files without interlacing, inflated with libdeflate and unfiltered in place, about
// twice as fast as SDL_image on a 2048 x 4096 sheet. Other PNG kinds (palette, grey,
// 16-bit, interlaced) are not its business: it says so and SdlImageDecoder hands them
// to SDL_image.
//
//     std::string why;
//     PngDecoder::Result r = PngDecoder::decodeFile("sheet.png");
//     if (r.kind == PngDecoder::Kind::Other) ... // try another decoder
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stage/gl/PixelImage.hpp"

namespace stage {

class PngDecoder {
  public:
    enum class Kind {
        Decoded,  // `image` holds the pixels
        Broken,   // a PNG of this kind that cannot be decoded (`error` says why)
        Other,    // not a file this decoder reads
    };
    struct Result {
        Kind kind = Kind::Other;
        PixelImage image;
        std::string error;
    };

    [[nodiscard]] static Result decode(const std::vector<std::uint8_t>& file);
    [[nodiscard]] static Result decodeFile(const std::string& path);
};

}  // namespace stage
