/*
 * Takes the width of a text from SDL_ttf, line by line, and its height from files_, whose whole
 * answer stands wherever SDL_ttf cannot measure.
 */
#include "stage/sdl/SdlTextMetrics.hpp"

#include <algorithm>
#include <cmath>

#include "stage/resources/FileSystem.hpp"

namespace stage {

Size SdlTextMetrics::measure(const std::string& utf8, const std::string& fontPath, float size) {
    const Size file = files_.measure(utf8, fontPath, size);
    // Written as a negation so that a NaN size also stops here, before lround.
    if (utf8.empty() || !(size > 0)) return file;
    // Faces open at whole pixel sizes; a size between them scales the nearest.
    const int pixels = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* font = fonts_.font(FileSystem::shared().fullPath(fontPath), pixels);
    if (!font) return file;
    int widest = 0;
    // The last line ends at size(), which puts start past it and ends the loop; "ab\n" gives "ab"
    // and an empty line.
    for (std::size_t start = 0; start <= utf8.size();) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        const std::string line = utf8.substr(start, end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return file;
        widest = std::max(widest, w);
        start = end + 1;
    }
    // At size 12.4 the face opens at 12, so 60 pixels become 62.
    return {static_cast<float>(widest) * size / static_cast<float>(pixels), file.height};
}

std::u32string SdlTextMetrics::missingCharacters(const std::string& utf8, const std::string& fontPath) {
    return files_.missingCharacters(utf8, fontPath);
}

}  // namespace stage
