/*
 * Judges by area whether a frame is worth redrawing in part, and owns the texture or the box
 * presenter that makes it possible. On the texture path forChanges() leads to ensure(), the caller
 * draws into the result, and copyToWindow() brings it across. With a presenter set, showBoxes()
 * shows parts of the back buffer instead.
 */
#include "stage/sdl/SdlCanvas.hpp"

namespace stage {

SDL_Texture* SdlCanvas::ensure(int width, int height) {
    if (refused_ || width <= 0 || height <= 0) return nullptr;
    if (texture_ && width == width_ && height == height_) return texture_;
    // This also clears holdsShown_, so the fresh texture is not taken for the frame on screen.
    release();
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture_) {
        // One failure is remembered for good: later calls return null at once, whatever size they
        // ask for.
        refused_ = true;
        return nullptr;
    }
    // Copied texel for pixel and opaque: nothing of the window below should show.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    width_ = width;
    height_ = height;
    return texture_;
}

bool SdlCanvas::smallChange(const std::vector<SDL_Rect>& boxes, Size output) {
    long area = 0;
    for (const SDL_Rect& b : boxes) area += static_cast<long>(b.w) * b.h;
    // For a 100 x 100 output, 5000 changed pixels still pass and 5001 do not. Overlapping boxes
    // would be counted twice.
    return 2 * area <= static_cast<long>(output.width) * static_cast<long>(output.height);
}

SDL_Texture* SdlCanvas::forChanges(const std::vector<SDL_Rect>& boxes, Size output) {
    return smallChange(boxes, output)
               ? ensure(static_cast<int>(output.width), static_cast<int>(output.height))
               : nullptr;
}

std::vector<SDL_Rect> SdlCanvas::within(const std::vector<SDL_Rect>& boxes, Size output) {
    std::vector<SDL_Rect> cut;
    const SDL_Rect all{0, 0, static_cast<int>(output.width), static_cast<int>(output.height)};
    for (const SDL_Rect& b : boxes)
        if (SDL_Rect box{}; SDL_IntersectRect(&b, &all, &box)) cut.push_back(box);
    return cut;
}

void SdlCanvas::copyToWindow() {
    if (!texture_) return;
    // The target is switched first, because the clip then lifted is that of the current target,
    // the window.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Rect all{0, 0, width_, height_};
    SDL_RenderCopy(renderer_, texture_, &all, &all);
}

void SdlCanvas::setBoxPresenter(std::unique_ptr<GlxBoxPresenter> boxes) {
    release();
    boxes_ = std::move(boxes);
}

bool SdlCanvas::showBoxes(const std::vector<SDL_Rect>& boxes, Size output) {
    const int h = static_cast<int>(output.height);
    if (!boxes_ || !boxes_->sized(static_cast<int>(output.width), h)) return false;
    // What SDL still holds of the frame is drawn before the boxes are copied.
    SDL_RenderFlush(renderer_);
    // The presenter counts y from the bottom: in an output 600 high, a box at y 100 with height 50
    // goes to 600 - 100 - 50 = 450.
    for (const SDL_Rect& b : boxes) boxes_->present(b.x, h - b.y - b.h, b.w, b.h);
    return true;
}

void SdlCanvas::release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    width_ = height_ = 0;
    holdsShown_ = false;
}

}  // namespace stage
