// writePng(): saves 8-bit RGBA pixels as a PNG file. Each row takes the filter that
// suits it and the whole is deflated with libdeflate, where the build has it (a
// screenshot of the title: about a tenth of its raw size). Without libdeflate, or for
// a picture over 64 MB raw, the rows go into stored (uncompressed) deflate blocks as
// they stream, with no copy of the picture held.
//
//     std::vector<std::uint8_t> rgba(w * h * 4);   // rows top to bottom
//     if (!writePng("/tmp/frame.png", w, h, rgba.data())) ...   // logged
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

// `rgba` holds h rows of w pixels, top row first, 4 bytes per pixel (straight
// alpha). False, with one log line, when the size is not positive or the file
// cannot be written.
[[nodiscard]] bool writePng(const std::string& path, int w, int h, const std::uint8_t* rgba);

// As writePng, with `rgba` (at least w * h * 4 bytes) as its working space, for a
// picture read back only to be saved: its rows are filtered where they lie, so no
// second copy of the picture is ever held, and `rgba` is left empty, its memory given
// back before the file is written.
[[nodiscard]] bool writePngOver(const std::string& path, int w, int h, std::vector<std::uint8_t>& rgba);

}  // namespace stage
