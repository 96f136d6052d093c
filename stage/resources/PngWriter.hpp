// writePng(): saves 8-bit RGBA pixels as a PNG file, with no image library. The
// pixel data goes into stored (uncompressed) deflate blocks: files are big but the
// writer is small and exact, which is all a headless render needs.
//
//     std::vector<std::uint8_t> rgba(w * h * 4);   // rows top to bottom
//     if (!writePng("/tmp/frame.png", w, h, rgba.data())) ...   // logged
#pragma once

#include <cstdint>
#include <string>

namespace stage {

// `rgba` holds h rows of w pixels, top row first, 4 bytes per pixel (straight
// alpha). False, with one log line, when the size is not positive or the file
// cannot be written.
[[nodiscard]] bool writePng(const std::string& path, int w, int h, const std::uint8_t* rgba);

}  // namespace stage
