// PngDecoder: the desktop's fast path for the game's sheets: 8-bit RGBA or RGB PNG
// files without interlacing, inflated with libdeflate and unfiltered in place, about
// twice as fast as SDL_image on a 2048 x 4096 sheet. Other PNG kinds (palette, grey,
// 16-bit, interlaced) are not its business: it says so and SdlImageDecoder hands them
// to SDL_image.
//
//     std::string why;
//     PngDecoder::Result r = PngDecoder::decodeFile("sheet.png");
//     if (r.kind == PngDecoder::Kind::Other) ... // try another decoder
//
// Band by band: the game's sheets carry a "baND" chunk (tools/packer.py writes it)
// that says where the image data was flushed, every so many rows, so that each band
// inflates alone. decodeInBands hands such a file over a band at a time and never
// holds more than one band's pixels, the way a renderer fills a texture it has made;
// a file without the chunk, or with one that does not fit its data, comes whole, as
// one band. The file stays a plain PNG for every other reader.
//
//     PngDecoder::decodeFileInBands(path, [&](int w, int h) { ...; return true; },
//                                   [&](int firstRow, int rows, const std::uint8_t* rgba) { ... });
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stage/platform/PixelImage.hpp"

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

    // `begin(width, height)` once, before any band (false stops the decode: Broken);
    // then `band(firstRow, rows, rgba)` top to bottom, `rows` whole rows of RGBA.
    using BeginPicture = std::function<bool(int width, int height)>;
    using TakeBand = std::function<void(int firstRow, int rows, const std::uint8_t* rgba)>;

    [[nodiscard]] static Result decode(const std::vector<std::uint8_t>& file);
    [[nodiscard]] static Result decodeFile(const std::string& path);
    // The Result's image stays empty: the pixels went to `band`. A band that turns out
    // broken after others were handed over still makes the whole picture Broken.
    [[nodiscard]] static Result decodeInBands(const std::vector<std::uint8_t>& file,
                                              const BeginPicture& begin, const TakeBand& band);
    [[nodiscard]] static Result decodeFileInBands(const std::string& path, const BeginPicture& begin,
                                                  const TakeBand& band);
};

}  // namespace stage
