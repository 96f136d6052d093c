#include "stage/sdl/SdlRenderer.hpp"

#include "stage/sdl/SdlDirectQuads.hpp"
#include "stage/sdl/SdlPipeline.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "stage/core/Log.hpp"
#include "stage/platform/PlaceholderChecker.hpp"
#include "stage/platform/TextPlacement.hpp"
#include "stage/platform/WholePixels.hpp"
#include "stage/resources/FontMetrics.hpp"
#include "stage/resources/PngWriter.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/RenderTexture.hpp"

namespace stage {

namespace {

// What the renderer keeps in Texture::backendData and TextRun::backendData. The SDL
// texture dies with the data, unless its renderer is gone already (SDL freed it then).
struct BackendTexture {
    const void* owner = nullptr;
    // Expires when the renderer resets its life_. From then on the texture pointer must not be
    // used or freed.
    std::weak_ptr<int> life;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool failed = false;

    BackendTexture() = default;
    BackendTexture(const BackendTexture&) = delete;
    BackendTexture& operator=(const BackendTexture&) = delete;
    ~BackendTexture() {
        // The renderer's life counts the textures let go, so that its next frame makes
        // the driver forget them.
        if (const std::shared_ptr<int> alive = texture ? life.lock() : nullptr) {
            SDL_DestroyTexture(texture);
            ++*alive;
        }
    }
};

// The first three fields are the key of the rasterized text: when one no longer matches the run or
// the view, textFor makes a new picture.
struct BackendText : BackendTexture {
    std::uint64_t revision = 0;
    int pixelSize = 0;
    float scale = 0;
    Size box;  // the label's own extent, for runs without dimensions
};

bool sameRgb(Color4B a, Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

float unit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The cast is unchecked. It holds because Texture data is stored as BackendTexture and TextRun
// data as BackendText throughout this renderer.
template <class T>
std::shared_ptr<T> backend(const std::shared_ptr<void>& data) {
    return std::static_pointer_cast<T>(data);
}

// The height in design units when a frame comes without a usable design size.
constexpr float kFallbackHeight = 640;

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), life_(std::make_shared<int>(0)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Into a window's own pixels, the software renderer holds its quads too (to skip a
    // repeated frame and redraw only what changed) but copies them one by one.
    windowPixels_ = !isAccelerated() && !surface && SDL_RenderGetWindow(renderer_);
    batched_ = isAccelerated() || windowPixels_;
    copyEach_ = windowPixels_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    view_ = {nullptr, static_cast<float>(h) / kFallbackHeight, 0, static_cast<float>(h)};
}

SdlRenderer::~SdlRenderer() {
    // Textures still held by the core's caches must not free anything after this.
    life_.reset();
    fonts_.clear();
    canvas_.release();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync,
                                                          SdlPipeline pipeline) {
    SDL_Renderer* r = createSdlWindowRenderer(window, pipeline, vsync);
    return r ? std::make_unique<SdlRenderer>(r) : nullptr;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        warn("renderer: cannot create a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        warn("renderer: cannot create a software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(r, surface);
}

Size SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string SdlRenderer::driverName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return info.name ? info.name : "";
}

bool SdlRenderer::isAccelerated() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

// The member pointer names one counter, which is raised in the current frame and in the running
// total alike.
void SdlRenderer::count(int Stats::*field, int n) {
    frame_.*field += n;
    total_.*field += n;
}

void SdlRenderer::checkDrawn(int sdlResult) {
    if (sdlResult == 0) return;
    count(&Stats::refusedCalls);
    // Once per frame is enough to find it; 60 lines a second hide everything else.
    if (frame_.refusedCalls == 1) warn("renderer: drawing failed: %s", SDL_GetError());
}

// --- frames ------------------------------------------------------------------------

void SdlRenderer::beginFrame(Size designSize) {
    designSize_ = designSize;
    skipping_ = onlyCaptured_ && capturePath_.empty();
    if (skipping_) return;
    if (*life_ != destroyedSeen_) {
        destroyedSeen_ = *life_;
        forgetDestroyedTextures();
    }
    frame_ = {};
    savedViews_.clear();
    savedSkipping_.clear();
    const Size out = outputSize();
    const Size visible =
        designSize.height > 0 && designSize.width > 0
            ? designSize
            : Size{out.width * kFallbackHeight / std::max(out.height, 1.0f), kFallbackHeight};
    const Viewport fit = Viewport::fit(visible, out);
    const Size picture = fit.pictureSize();
    view_ = {nullptr, fit.scale, fit.origin.x, fit.origin.y + picture.height};
    band_ = Director::hasInstance() ? Director::shared().getBandColor() : Color4B{0, 0, 0, 255};
    clip_ = {static_cast<int>(fit.origin.x), static_cast<int>(fit.origin.y),
             static_cast<int>(std::lround(picture.width)), static_cast<int>(std::lround(picture.height))};
    clipped_ = fit.hasBands();
    bandBelow_ = Director::hasInstance() ? Director::shared().getBandColorBelow() : band_;
    lowerBand_ = {};
    if (!sameRgb(bandBelow_, band_)) {
        // The bands continue the picture: under the split they show the lower colour.
        const float split = Director::shared().getBandSplit();
        const int top = static_cast<int>(std::lround(fit.origin.y + picture.height / 2 - split * fit.scale));
        lowerBand_ = {0, top, static_cast<int>(out.width), static_cast<int>(out.height) - top};
    }
    // The clear waits for the first draw: a frame that turns out to repeat the one on
    // screen costs SDL nothing at all.
    clearPending_ = true;
}

bool SdlRenderer::clearOutput(const SDL_Rect* box) {
    clearPending_ = false;
    SDL_SetRenderTarget(renderer_, frameTarget_);
    SDL_RenderSetClipRect(renderer_, box);
    SDL_SetRenderDrawColor(renderer_, band_.r, band_.g, band_.b, 255);
    if (box)
        SDL_RenderFillRect(renderer_, box);
    else
        SDL_RenderClear(renderer_);
    if (lowerBand_.h > 0) {
        SDL_SetRenderDrawColor(renderer_, bandBelow_.r, bandBelow_.g, bandBelow_.b, 255);
        SDL_RenderFillRect(renderer_, &lowerBand_);
    }
    // Nothing of the scene reaches the bands, not even a sprite placed off its window.
    SDL_Rect inside = box ? *box : clip_;
    if (box && clipped_ && !SDL_IntersectRect(box, &clip_, &inside)) return false;
    if (clipped_ || box) SDL_RenderSetClipRect(renderer_, &inside);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &clip_);
    return true;
}

bool SdlRenderer::shownComparable() const {
    // A texture made this frame may sit where a shown one was freed.
    if (!shownValid_ || frame_.imageLoads || frame_.textRasterizations || !capturePath_.empty()) return false;
    const Size out = outputSize();
    if (out.width != shownOutput_.width || out.height != shownOutput_.height) return false;
    if (!sameRgb(band_, shownBand_) || !sameRgb(bandBelow_, shownBandBelow_) ||
        lowerBand_.y != shownLowerBand_.y || lowerBand_.h != shownLowerBand_.h)
        return false;
    if (view_.scale != shownView_.scale || view_.left != shownView_.left || view_.height != shownView_.height)
        return false;
    return true;
}

void SdlRenderer::drawDamage(const std::vector<SDL_Rect>& boxes) {
    // Inside the changed pixels the frame is drawn from its ground up, every quad in
    // order, as a whole frame draws them there.
    for (const SDL_Rect& box : boxes)
        if (clearOutput(&box)) drawHeld(/*keep*/ true);
    clearPending_ = false;
    batch_.clear();
}

void SdlRenderer::endFrame() {
    if (skipping_) {
        skipping_ = false;
        uploadFetchedAhead(/*idle*/ true);
        return;
    }
    if (overlay_) overlay_(*this, designSize_);
    // The whole frame is still held unless something drew it early (a render
    // texture, a software window): only then can it be compared.
    const bool whole = clearPending_;
    if (whole && skipUnchanged_ && sameAsShown()) {
        batch_.clear();
        clearPending_ = false;
        skippedLast_ = true;
        ++total_.skippedFrames;
        lastFrame_ = frame_;
        uploadFetchedAhead(/*idle*/ true);
        return;
    }
    skippedLast_ = false;
    // A frame that changes a small part of the shown one goes into the canvas: only its
    // changed pixels when the canvas holds the shown frame, whole (once) when not.
    // The software renderer's window keeps its pixels itself: no canvas there. It
    // draws the whole frame still (its scaled copies sample differently when cut to a
    // box) and sends only the changed boxes to the window.
    // Where GLX shows boxes of the back buffer, that keeps the picture in the canvas's place.
    SDL_Texture* canvas = nullptr;
    bool partial = false, boxes = false;
    if (whole && redrawChanges_ && batched_ && shownComparable() && batch_.damageSinceShown(&damage_)) {
        if (windowPixels_) {
            partial = SdlCanvas::smallChange(damage_, outputSize());
        } else if (canvas_.presentsBoxes()) {
            boxes = SdlCanvas::smallChange(damage_, outputSize());
            partial = boxes && canvas_.holdsShown();
        } else {
            canvas = canvas_.forChanges(damage_, outputSize());
            partial = canvas && canvas_.holdsShown();
        }
    }
    if (partial || boxes)
        damage_ = canvas ? canvas_.within(damage_) : SdlCanvas::within(damage_, outputSize());
    frameTarget_ = canvas;
    canvas_.setHoldsShown(canvas != nullptr || boxes);
    shownValid_ = whole && (skipUnchanged_ || redrawChanges_);
    if (shownValid_) {
        batch_.rememberShown();
        shownOutput_ = outputSize();
        shownBand_ = band_;
        shownBandBelow_ = bandBelow_;
        shownLowerBand_ = lowerBand_;
        shownView_ = view_;
    }
    if (partial) count(&Stats::partialFrames);
    if (partial && !windowPixels_)
        drawDamage(damage_);
    else
        flush();  // clears the output first, even for a frame with nothing in it
    if (!capturePath_.empty()) {
        // GL back buffers are undefined after a swap: read before presenting.
        int w = 0, h = 0;
        std::vector<std::uint8_t> pixels = readPixels(&w, &h);
        captureOk_ = !pixels.empty() && writePngOver(capturePath_, w, h, pixels);
        capturePath_.clear();
    }
    if (canvas) canvas_.copyToWindow();
    frameTarget_ = nullptr;
    if (partial && windowPixels_) {
        // Only the changed boxes go to the window.
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(SDL_RenderGetWindow(renderer_), damage_.data(),
                                     static_cast<int>(damage_.size()));
    } else if (!boxes || !canvas_.showBoxes(damage_, outputSize())) {
        SDL_RenderPresent(renderer_);
        if (canvas_.presentsBoxes()) canvas_.setHoldsShown(false);  // a swapped back buffer: who knows
    }
    lastFrame_ = frame_;
    uploadFetchedAhead(/*idle*/ frame_.imageLoads == 0);
}

std::vector<std::uint8_t> SdlRenderer::readPixels(int* width, int* height) {
    flush();
    const Size out = outputSize();
    *width = static_cast<int>(out.width);
    *height = static_cast<int>(out.height);
    const std::size_t row = static_cast<std::size_t>(*width) * 4;
    std::vector<std::uint8_t> pixels;
    // With room for a PNG's filter bytes: a capture is filtered where it lies (writePngOver).
    pixels.reserve((row + 1) * static_cast<std::size_t>(*height));
    pixels.resize(row * static_cast<std::size_t>(*height));
    // A band of rows at a time: SDL reads each through a buffer of its own as large as
    // what it is asked for, which would be a second whole picture.
    constexpr int kBandRows = 64;
    bool read = !pixels.empty();
    for (int y = 0; read && y < *height; y += kBandRows) {
        const SDL_Rect band{0, y, *width, std::min(kBandRows, *height - y)};
        read = SDL_RenderReadPixels(renderer_, &band, SDL_PIXELFORMAT_RGBA32,
                                    pixels.data() + row * static_cast<std::size_t>(y), *width * 4) == 0;
    }
    if (!read) {
        warn("renderer: cannot read the window's pixels: %s", SDL_GetError());
        return {};
    }
    // The window is opaque; some GL back buffers have no alpha channel to read.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

// --- the batch ---------------------------------------------------------------------

void SdlRenderer::addQuad(SDL_Texture* texture, const Quad& quad, const Uv& uv, Color4B color) {
    count(&Stats::quads);
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = {view_.left + quad.corners[i].x * view_.scale, view_.height - quad.corners[i].y * view_.scale};
    // Upright pictures start on whole pixels, as on the GL renderer: SDL's window
    // renderer would otherwise draw a picture on half pixels a row off its neighbour.
    if (const std::optional<Vec2> shift =
            wholePixelShift({p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[3].x, p[3].y}, /*yUp*/ false))
        for (SDL_FPoint& corner : p) corner = {corner.x + shift->x, corner.y + shift->y};
    if (!batched_) {
        if (clearPending_ && savedViews_.empty()) clearOutput();
        drawQuadDirectly(renderer_, texture, p, {uv.u0, uv.v0, uv.u1, uv.v1},
                         {color.r, color.g, color.b, color.a}, [this](int result) { drawn(result); });
        return;
    }
    const float u0 = unit(uv.u0), u1 = unit(uv.u1), v0 = unit(uv.v0), v1 = unit(uv.v1);
    const SDL_FPoint tex[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    batch_.add(texture, p, {color.r, color.g, color.b, color.a}, tex);
}

void SdlRenderer::flush() {
    if (clearPending_ && savedViews_.empty()) clearOutput();
    drawHeld(/*keep*/ false);
}

void SdlRenderer::drawHeld(bool keep) {
    const auto result = [this](int r) { drawn(r); };
    if (!copyEach_) return batch_.draw(renderer_, result, keep);
    batch_.forEachQuad([&](SDL_Texture* texture, const SDL_Vertex* v) {
        // The corners' texture coordinates as addQuad laid them out.
        const SDL_FPoint p[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
        drawQuadDirectly(renderer_, texture, p,
                         {v[3].tex_coord.x, v[3].tex_coord.y, v[1].tex_coord.x, v[1].tex_coord.y}, v[0].color,
                         result);
    });
    if (!keep) batch_.clear();
}

// --- drawing -----------------------------------------------------------------------

void SdlRenderer::drawTexture(Texture& texture, const Rect& source, const Quad& quad, Color4B color,
                              bool flipX, bool flipY) {
    if (skipping_) return;
    // A placeholder takes only the opacity from the colour; its squares bring their own colours.
    if (texture.isPlaceholder()) {
        drawChecker(quad, color.a);
        return;
    }
    int tw = 0, th = 0;
    SDL_Texture* t = textureFor(texture, &tw, &th);
    if (!t) {
        // A render texture nothing was drawn into is transparent; a broken image is not.
        if (!texture.getPath().empty()) drawChecker(quad, color.a);
        return;
    }
    // From the frame's texel rectangle, cut to the texture: a frame that claims more
    // than its sheet holds shows what there is.
    const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
    // A source at (64, 0) of 64 by 32 texels in a 256 by 128 texture gives u from 0.25 to 0.5 and
    // v from 0 to 0.25.
    Uv uv{unit(source.origin.x / fw), unit(source.origin.y / fh), unit(source.getMaxX() / fw),
          unit(source.getMaxY() / fh)};
    // Swapped ends mirror the picture while the quad stays where it is.
    if (flipX) std::swap(uv.u0, uv.u1);
    if (flipY) std::swap(uv.v0, uv.v1);
    addQuad(t, quad, uv, color);
}

void SdlRenderer::drawSolid(const Quad& quad, Color4B color) {
    if (skipping_) return;
    addQuad(nullptr, quad, {0, 0, 0, 0}, color);
}

void SdlRenderer::drawChecker(const Quad& quad, std::uint8_t alpha) {
    // Each square is an ordinary solid quad, so a whole checker can share one batch.
    forEachCheckerSquare(quad, alpha, [this](const Quad& square, Color4B c) {
        addQuad(nullptr, square, {0, 0, 0, 0}, c);
    });
}

void SdlRenderer::drawText(const TextRun& run, const Quad& box, Color4B color) {
    if (skipping_ || run.text.empty()) return;
    int w = 0, h = 0;
    float scale = 1;
    SDL_Texture* t = textFor(run, &w, &h, &scale);
    if (!t) return;
    // A run without both dimensions is placed in the extent that textFor measured and stored with
    // its picture.
    const bool boxed = run.dimensions.width > 0 && run.dimensions.height > 0;
    // Read after textFor, which has just made sure that this data is current and belongs to this
    // renderer.
    const std::shared_ptr<BackendText> data = backend<BackendText>(run.backendData);
    if (const auto p = placeText(run, boxed ? run.dimensions : data->box, w, h, scale, box))
        addQuad(t, p->quad, {p->u0, p->v0, p->u1, p->v1}, color);
}

SDL_Texture* SdlRenderer::textureFor(Texture& texture, int* width, int* height) {
    std::shared_ptr<BackendTexture> data = backend<BackendTexture>(texture.backendData);
    const bool mine = data && !data->life.expired() && ownedHere(data->owner);
    if (!mine) {
        if (texture.getPath().empty()) return nullptr;
        if (data && batch_.uses(data->texture)) flush();
        data = std::make_shared<BackendTexture>();
        data->owner = life_.get();
        data->life = life_;
        data->texture = upload(texture.getPath());
        count(&Stats::imageLoads);
        if (data->texture) {
            SDL_SetTextureBlendMode(data->texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(data->texture, SDL_ScaleModeLinear);
            SDL_QueryTexture(data->texture, nullptr, nullptr, &data->width, &data->height);
        } else {
            data->failed = true;
            warn("renderer: cannot load image \"%s\": %s", texture.getPath().c_str(),
                 images_.lastFailure().c_str());
        }
        texture.backendData = data;
    }
    *width = data->width;
    *height = data->height;
    return data->failed ? nullptr : data->texture;
}

void SdlRenderer::prefetch(Texture& texture) {
    if (texture.isPlaceholder() || texture.getPath().empty()) return;
    const std::shared_ptr<BackendTexture> data = backend<BackendTexture>(texture.backendData);
    // Already on this renderer, so there is nothing to fetch.
    if (data && !data->life.expired() && ownedHere(data->owner)) return;
    if (images_.prefetch(texture.getPath())) fetchedAhead_.add(texture);
}

void SdlRenderer::uploadFetchedAhead(bool idle) {
    fetchedAhead_.afterPresent(
        idle,
        [this](Texture& texture) {
            const std::shared_ptr<BackendTexture> data = backend<BackendTexture>(texture.backendData);
            return data && !data->life.expired() && ownedHere(data->owner);
        },
        [this](Texture& texture) { return images_.isDecoded(texture.getPath()); },
        [this](Texture& texture) {
            int w = 0, h = 0;
            textureFor(texture, &w, &h);
            shownValid_ = false;
        });
}

SDL_Texture* SdlRenderer::textFor(const TextRun& run, int* width, int* height, float* scale) {
    const float s = view_.scale;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(run.fontSize * s)));
    std::shared_ptr<BackendText> data = backend<BackendText>(run.backendData);
    const bool fresh = data && !data->life.expired() && ownedHere(data->owner) &&
                       data->revision == run.revision && data->pixelSize == pixelSize && data->scale == s;
    if (!fresh) {
        if (data && batch_.uses(data->texture)) flush();
        data = std::make_shared<BackendText>();
        data->owner = life_.get();
        data->life = life_;
        data->revision = run.revision;
        data->pixelSize = pixelSize;
        data->scale = s;
        const int wrap =
            run.dimensions.width > 0 ? static_cast<int>(std::floor(run.dimensions.width * s)) : 0;
        data->texture = fonts_.rasterize(renderer_, run, pixelSize, wrap, &data->width, &data->height);
        data->failed = data->texture == nullptr;
        if (run.dimensions.width <= 0 || run.dimensions.height <= 0)
            data->box = Director::shared().fontMetrics().measure(run.text, run.fontPath, run.fontSize);
        count(&Stats::textRasterizations);
        run.backendData = data;
    }
    *width = data->width;
    *height = data->height;
    *scale = data->scale;
    return data->texture;
}

// --- render textures ---------------------------------------------------------------

SDL_Texture* SdlRenderer::targetFor(RenderTexture& target, bool create) {
    Texture* texture = target.getTexture();
    if (!texture) return nullptr;
    std::shared_ptr<BackendTexture> data = backend<BackendTexture>(texture->backendData);
    if (data && !data->life.expired() && ownedHere(data->owner)) return data->texture;
    if (!create) return nullptr;
    if (!SDL_RenderTargetSupported(renderer_)) {
        warn("render texture: the renderer \"%s\" cannot draw into textures", driverName().c_str());
        return nullptr;
    }
    const int w = target.pixelWidth(), h = target.pixelHeight();
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        warn("render texture: cannot create a %dx%d target: %s", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // A new picture starts transparent.
    flush();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
    data = std::make_shared<BackendTexture>();
    data->owner = life_.get();
    data->life = life_;
    data->texture = t;
    data->width = w;
    data->height = h;
    texture->backendData = data;
    return t;
}

bool SdlRenderer::beginTarget(RenderTexture& target) {
    flush();
    SDL_Texture* t = targetFor(target, true);
    if (!t) return false;
    if (SDL_SetRenderTarget(renderer_, t) != 0) {
        warn("render texture: cannot draw into it: %s", SDL_GetError());
        SDL_SetRenderTarget(renderer_, view_.target);
        return false;
    }
    savedViews_.push_back(view_);
    savedSkipping_.push_back(skipping_);
    skipping_ = false;
    view_ = {t, 1.0f, 0, static_cast<float>(target.pixelHeight())};
    return true;
}

void SdlRenderer::endTarget(RenderTexture&) {
    // A call without an open target is ignored.
    if (savedViews_.empty()) return;
    // Before the target changes back, or the last quads would land in the outer picture.
    flush();
    view_ = savedViews_.back();
    savedViews_.pop_back();
    skipping_ = savedSkipping_.back();
    savedSkipping_.pop_back();
    SDL_SetRenderTarget(renderer_, view_.target);
}

bool SdlRenderer::saveTarget(RenderTexture& target, const std::string& path) {
    flush();
    SDL_Texture* t = targetFor(target, true);
    if (!t) {
        log("render texture: no picture to save as \"%s\"", path.c_str());
        return false;
    }
    const int w = target.pixelWidth(), h = target.pixelHeight();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
    SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0) {
        warn("render texture: cannot read its pixels for \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    return sdlSavePng(path, w, h, pixels.data());
}

bool sdlSavePng(const std::string& path, int width, int height, const std::uint8_t* rgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        warn("png: cannot write \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) warn("png: cannot write \"%s\": %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace stage
