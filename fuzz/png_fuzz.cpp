// Fuzz target: the PNG decoder of the game's sheets, whole and band by band (the
// "baND" chunk). Any input must decode or be refused, never crash, and what it gives
// must hold together: a decoded picture has width x height x 4 bytes; bands come top
// to bottom, whole rows, inside the picture the decoder announced, and together they
// are the picture the whole decode gives.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "stage/sdl/PngDecoder.hpp"

using stage::PngDecoder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file(data, data + size);
    const PngDecoder::Result whole = PngDecoder::decode(file);
    if (whole.kind == PngDecoder::Kind::Decoded &&
        whole.image.rgba.size() != static_cast<std::size_t>(whole.image.width) * whole.image.height * 4)
        std::abort();

    int width = 0, height = 0, nextRow = 0;
    std::vector<std::uint8_t> banded;
    const PngDecoder::Result bands = PngDecoder::decodeInBands(
        file,
        [&](int w, int h) {
            if (width != 0 || w <= 0 || h <= 0) std::abort();  // announced once, a real size
            width = w;
            height = h;
            banded.assign(static_cast<std::size_t>(w) * h * 4, 0);
            return true;
        },
        [&](int firstRow, int rows, const std::uint8_t* rgba) {
            if (width == 0 || firstRow != nextRow || rows <= 0 || firstRow + rows > height || !rgba)
                std::abort();
            std::memcpy(banded.data() + static_cast<std::size_t>(firstRow) * width * 4, rgba,
                        static_cast<std::size_t>(rows) * width * 4);
            nextRow = firstRow + rows;
        });
    if (bands.kind == PngDecoder::Kind::Decoded) {
        if (nextRow != height) std::abort();  // every row handed over
        // The same file decoded the two ways is the same picture.
        if (whole.kind != PngDecoder::Kind::Decoded || whole.image.width != width ||
            whole.image.height != height || whole.image.rgba != banded) {
            std::fprintf(stderr, "whole: kind %d (%s), %dx%d; in bands: %dx%d%s\n",
                         static_cast<int>(whole.kind), whole.error.c_str(), whole.image.width,
                         whole.image.height, width, height,
                         whole.kind == PngDecoder::Kind::Decoded ? ", other pixels" : "");
            std::abort();
        }
    }
    return 0;
}
