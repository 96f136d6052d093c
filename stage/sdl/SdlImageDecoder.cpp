#include "stage/sdl/SdlImageDecoder.hpp"

#include <SDL_image.h>

#include <chrono>

#include "stage/sdl/PngDecoder.hpp"
#include "stage/sdl/SdlGlyphRasterizer.hpp"

namespace stage {

namespace {

// What a worker may do: PngDecoder only, which touches no SDL state.
SdlImageDecoder::Ahead decodeHere(const std::string& path) {
    SdlImageDecoder::Ahead a;
    PngDecoder::Result r = PngDecoder::decodeFile(path);
    if (r.kind == PngDecoder::Kind::Decoded) a.image = std::move(r.image);
    a.other = r.kind == PngDecoder::Kind::Other;
    a.error = std::move(r.error);
    return a;
}

}  // namespace

SdlImageDecoder::~SdlImageDecoder() {
    // The futures' destructors wait for their workers.
    ahead_.clear();
}

bool SdlImageDecoder::prefetch(const std::string& path) {
    if (path.empty() || ahead_.count(path)) return false;
    ahead_.emplace(path, std::async(std::launch::async, decodeHere, path));
    return true;
}

bool SdlImageDecoder::isDecoded(const std::string& path) const {
    auto it = ahead_.find(path);
    return it != ahead_.end() && it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::optional<PixelImage> SdlImageDecoder::decode(const std::string& path) {
    failure_.clear();
    Ahead a;
    if (auto it = ahead_.find(path); it != ahead_.end()) {
        a = it->second.get();
        ahead_.erase(it);
    } else {
        a = decodeHere(path);
    }
    if (a.image) return a.image;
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
