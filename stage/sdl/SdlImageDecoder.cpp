#include "stage/sdl/SdlImageDecoder.hpp"

#include <SDL_image.h>

#include <chrono>
#include <new>

#include "stage/sdl/PngDecoder.hpp"
#include "stage/sdl/SdlGlyphRasterizer.hpp"

namespace stage {

namespace {

// What a worker may do: PngDecoder only, which touches no SDL state.
SdlImageDecoder::Ahead decodeHere(const std::string& path) {
    SdlImageDecoder::Ahead a;
    PngDecoder::Result r;
    try {
        r = PngDecoder::decodeFile(path);
    } catch (const std::bad_alloc&) {
        // Nothing is thrown on to the game: the picture is a placeholder.
        r = {PngDecoder::Kind::Broken, {}, "out of memory"};
    }
    if (r.kind == PngDecoder::Kind::Decoded) a.image = std::move(r.image);
    a.other = r.kind == PngDecoder::Kind::Other;
    a.error = std::move(r.error);
    return a;
}

// The files under way, by path. At exit the futures' destructors wait for their workers.
std::map<std::string, std::future<SdlImageDecoder::Ahead>>& underWay() {
    static std::map<std::string, std::future<SdlImageDecoder::Ahead>> files;
    return files;
}

}  // namespace

bool SdlImageDecoder::prefetchFile(const std::string& path) {
    if (path.empty()) return false;
    if (underWay().count(path)) return true;
    underWay().emplace(path, std::async(std::launch::async, decodeHere, path));
    return true;
}

bool SdlImageDecoder::prefetch(const std::string& path) {
    return prefetchFile(path);
}

bool SdlImageDecoder::isDecoded(const std::string& path) const {
    auto it = underWay().find(path);
    return it != underWay().end() &&
           it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::optional<PixelImage> SdlImageDecoder::decode(const std::string& path) {
    failure_.clear();
    Ahead a;
    if (auto it = underWay().find(path); it != underWay().end()) {
        a = it->second.get();
        underWay().erase(it);
    } else {
        a = decodeHere(path);
    }
    if (a.image) return std::move(a.image);
    if (!a.other) {
        failure_ = a.error;
        return std::nullopt;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        failure_ = IMG_GetError();
        return std::nullopt;
    }
    std::optional<PixelImage> image = sdlSurfacePixels(surface);
    SDL_FreeSurface(surface);
    if (!image) failure_ = "its pixels cannot be converted";
    return image;
}

}  // namespace stage
