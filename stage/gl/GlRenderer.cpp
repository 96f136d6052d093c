#include "stage/gl/GlRenderer.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "stage/core/Log.hpp"
#include "stage/platform/PlaceholderChecker.hpp"
#include "stage/platform/TextPlacement.hpp"
#include "stage/resources/FontMetrics.hpp"
#include "stage/resources/PngWriter.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/RenderTexture.hpp"
#include "stage/scene/Viewport.hpp"

namespace stage {

namespace {

bool sameColor(Color4B a, Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

constexpr float kFallbackHeight = 640;

}  // namespace

GlRenderer::GlRenderer(ImageDecoder& images, GlyphRasterizer& glyphs) : textures_(images, glyphs, counters_) {
    makeGlObjects();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    setOutput(viewport[2], viewport[3]);
}

void GlRenderer::makeGlObjects() {
    batch_.make();
}

GlRenderer::~GlRenderer() {
    // The batch deletes its own names; the textures delete these with what died.
    textures_.buryTexture(ownColour_);
    textures_.buryFramebuffer(ownFramebuffer_);
    textures_.buryTexture(canvasTexture_);
    textures_.buryFramebuffer(canvasFramebuffer_);
}

// --- a lost context --------------------------------------------------------------

bool GlRenderer::hasLostContext() const {
    return batch_.programLost();
}

void GlRenderer::contextLost() {
    // Every name held belongs to the dead context: forgotten, never deleted, for the
    // new context hands out the same numbers for its own objects.
    const bool offscreen = ownFramebuffer_ != 0 && screen_ == ownFramebuffer_;
    ownFramebuffer_ = ownColour_ = canvasFramebuffer_ = canvasTexture_ = 0;
    canvasSize_[0] = canvasSize_[1] = 0;
    canvasCurrent_ = false;
    batch_.forget();
    // Nothing of the old context is on screen any more: the next frame is drawn whole.
    shownValid_ = false;
    clearPending_ = false;
    // Each picture is decoded and each label rasterised again when next drawn.
    textures_.newLife();
    makeGlObjects();
    if (offscreen && !setOffscreenOutput(output_.width, output_.height)) return;
    view_ = output_;
}

void GlRenderer::setOutput(int width, int height, unsigned framebuffer) {
    output_ = {framebuffer, width, height, static_cast<float>(height) / kFallbackHeight, false};
    screen_ = framebuffer;
    view_ = output_;
}

bool GlRenderer::ensureCanvas() {
    const int w = output_.width, h = output_.height;
    if (canvasFramebuffer_ && canvasSize_[0] == w && canvasSize_[1] == h) return true;
    if (w <= 0 || h <= 0) return false;
    if (canvasTexture_) {
        glDeleteTextures(1, &canvasTexture_);
        batch_.forgetFilter(canvasTexture_);
    }
    if (!canvasFramebuffer_) glGenFramebuffers(1, &canvasFramebuffer_);
    canvasTexture_ = makeGlTexture(w, h, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, canvasFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvasTexture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, screen_);
    canvasCurrent_ = false;  // the new picture holds nothing yet
    canvasSize_[0] = w;
    canvasSize_[1] = h;
    if (complete) return true;
    log("gl: cannot draw into a %dx%d picture; drawing every frame whole", w, h);
    redrawChanges_ = false;
    return false;
}

void GlRenderer::drawDamage(const GlBatch::Damage& damage) {
    clearPending_ = false;
    view_.bind();
    for (std::size_t i = 0; i < damage.count; ++i) {
        const GlBatch::Damage::Box& b = damage.boxes[i];
        const int x0 = std::max(0, b.x0), y0 = std::max(0, b.y0);
        const int x1 = std::min(view_.width, b.x1), y1 = std::min(view_.height, b.y1);
        if (x1 <= x0 || y1 <= y0) continue;
        // Inside the changed pixels the frame is drawn from its black ground up, every
        // quad in order, exactly as a whole frame draws them there.
        glEnable(GL_SCISSOR_TEST);
        glScissor(view_.x + x0, view_.y + y0, x1 - x0, y1 - y0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        batch_.draw(view_, /*keep*/ true);
    }
    view_.bind();
    batch_.clear();
    textures_.freeDead(batch_);
}

void GlRenderer::copyCanvas() {
    const auto w = static_cast<float>(canvasSize_[0]), h = static_cast<float>(canvasSize_[1]);
    // GL keeps the picture's bottom row first, as the output.
    batch_.add(canvasTexture_, GlOpacity::Everywhere, Quad{{{0, 0}, {w, 0}, {w, h}, {0, h}}}, {0, 1, 1, 0},
               {255, 255, 255, 255}, canvasSize_[0], canvasSize_[1], 1);
    const GlView screen{screen_, canvasSize_[0], canvasSize_[1], 1, false};
    screen.bind();
    batch_.draw(screen);
}

bool GlRenderer::setOffscreenOutput(int width, int height) {
    if (!isReady()) return false;
    if (!ownFramebuffer_) glGenFramebuffers(1, &ownFramebuffer_);
    if (ownColour_) glDeleteTextures(1, &ownColour_);
    ownColour_ = makeGlTexture(width, height, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, ownFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, ownColour_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        warn("gl: cannot draw into a %dx%d picture", width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    setOutput(width, height, ownFramebuffer_);
    return true;
}

std::string GlRenderer::glRendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

void GlRenderer::finish() {
    if (!isReady()) return;
    flush();
    glFinish();
}

Size GlRenderer::outputSize() const {
    return {static_cast<float>(output_.width), static_cast<float>(output_.height)};
}

// --- frames ------------------------------------------------------------------------

void GlRenderer::beginFrame(Size designSize) {
    designSize_ = designSize;
    clearPending_ = false;
    skipping_ = onlyCaptured_ && capturePath_.empty();
    if (skipping_ || !isReady()) return;
    counters_.frame = {};
    textures_.freeDead(batch_);
    savedViews_.clear();
    savedSkipping_.clear();
    output_.framebuffer = screen_;
    // The scene's window fitted to the output, as the SDL backend fits it: the free
    // sides are bands in the director's band colour, and nothing of the scene reaches them.
    const Size out{static_cast<float>(output_.width), static_cast<float>(output_.height)};
    const Size visible =
        designSize.height > 0 && designSize.width > 0
            ? designSize
            : Size{out.width * kFallbackHeight / std::max(out.height, 1.0f), kFallbackHeight};
    const Viewport fit = Viewport::fit(visible, out);
    const Size picture = fit.pictureSize();
    output_.scale = fit.scale;
    view_ = output_;
    view_.width = static_cast<int>(std::lround(picture.width));
    view_.height = static_cast<int>(std::lround(picture.height));
    view_.x = static_cast<int>(std::lround(fit.origin.x));
    view_.y = output_.height - static_cast<int>(std::lround(fit.origin.y)) - view_.height;
    view_.clip = fit.hasBands();
    band_ = Director::hasInstance() ? Director::shared().getBandColor() : Color4B{0, 0, 0, 255};
    bandBelow_ = Director::hasInstance() ? Director::shared().getBandColorBelow() : band_;
    const float split = Director::hasInstance() ? Director::shared().getBandSplit() : 0;
    bandSplitRows_ = view_.y + static_cast<int>(std::lround(view_.height / 2.0f + split * fit.scale));
    // The clear waits for the first flush: a frame that turns out to repeat the one on
    // screen costs no GL work at all.
    clearPending_ = true;
}

void GlRenderer::clearOutput() {
    clearPending_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, output_.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, output_.width, output_.height);
    glClearColor(band_.r / 255.0f, band_.g / 255.0f, band_.b / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!sameColor(bandBelow_, band_) && bandSplitRows_ > 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, output_.width, std::min(bandSplitRows_, output_.height));
        glClearColor(bandBelow_.r / 255.0f, bandBelow_.g / 255.0f, bandBelow_.b / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    view_.bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool GlRenderer::sameAsShown() const {
    return shownStillComparable() && batch_.sameAsShown();
}

bool GlRenderer::shownStillComparable() const {
    // Anything uploaded this frame may have taken the GL name of something shown.
    if (!shownValid_ || counters_.frame.imageLoads || counters_.frame.textRasterizations ||
        !capturePath_.empty())
        return false;
    const GlView& a = view_;
    const GlView& b = shownView_;
    if (screen_ != b.framebuffer || a.width != b.width || a.height != b.height || a.x != b.x || a.y != b.y ||
        a.scale != b.scale || output_.width != shownOutput_[0] || output_.height != shownOutput_[1])
        return false;
    return sameColor(band_, shownBand_) && sameColor(bandBelow_, shownBandBelow_) &&
           bandSplitRows_ == shownBandSplitRows_;
}

void GlRenderer::endFrame() {
    if (skipping_) {
        skipping_ = false;
        afterPresent(/*idle*/ true);
        return;
    }
    if (!isReady()) return;
    if (overlay_) overlay_(*this, designSize_);
    // Everything of the frame is still in the batch unless something flushed it early
    // (a render texture, a very full frame): only then can it be compared whole.
    const bool whole = clearPending_;
    if (whole && skipUnchanged_ && sameAsShown()) {
        batch_.clear();
        textures_.freeDead(batch_);
        clearPending_ = false;
        skippedLast_ = true;
        ++counters_.total.skippedFrames;
        counters_.last = counters_.frame;
        afterPresent(/*idle*/ true);
        return;
    }
    skippedLast_ = false;
    // A frame that changes a small part of the shown one goes into the canvas: only
    // its changed pixels when the canvas holds the shown frame, whole (once) when it
    // does not. One that changes much is drawn straight to the output, without the
    // copy.
    bool canvas = false, partial = false;
    GlBatch::Damage damage{};
    if (whole && redrawChanges_ && shownStillComparable()) {
        damage = batch_.damageSinceShown();
        if (2 * damage.area() <= static_cast<long>(view_.width) * view_.height && ensureCanvas()) {
            canvas = true;
            partial = canvasCurrent_;
        }
    }
    if (whole) output_.framebuffer = view_.framebuffer = canvas ? canvasFramebuffer_ : screen_;
    canvasCurrent_ = canvas;
    shownValid_ = whole && (skipUnchanged_ || redrawChanges_);
    if (shownValid_) {
        batch_.rememberShown();
        shownView_ = view_;
        shownView_.framebuffer = screen_;  // canvas or not, the same output
        shownOutput_[0] = output_.width;
        shownOutput_[1] = output_.height;
        shownBand_ = band_;
        shownBandBelow_ = bandBelow_;
        shownBandSplitRows_ = bandSplitRows_;
    }
    if (partial) {
        counters_.count(&GlStats::partialFrames);
        drawDamage(damage);
    } else
        flush();  // clears the output first, even for a frame with nothing in it
    if (!capturePath_.empty()) {
        PixelImage pixels = readPixels();
        captureOk_ = !pixels.empty() && writePngOver(capturePath_, pixels.width, pixels.height, pixels.rgba);
        capturePath_.clear();
    }
    if (canvas) copyCanvas();
    if (present_) present_();
    counters_.last = counters_.frame;
    afterPresent(/*idle*/ counters_.frame.imageLoads == 0);
}

PixelImage GlRenderer::readFramebuffer(const GlView& view) {
    PixelImage image;
    if (view.width <= 0 || view.height <= 0) return image;
    image.width = view.width;
    image.height = view.height;
    const std::size_t row = static_cast<std::size_t>(view.width) * 4;
    // With room for a PNG's filter bytes: a picture read back to be saved is filtered
    // where it lies (writePngOver).
    image.rgba.reserve((row + 1) * static_cast<std::size_t>(view.height));
    image.rgba.resize(row * static_cast<std::size_t>(view.height));
    glBindFramebuffer(GL_FRAMEBUFFER, view.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, view.width, view.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, view_.framebuffer);
    if (glGetError() != GL_NO_ERROR) {
        warn("gl: cannot read back a %dx%d picture", view.width, view.height);
        return {};
    }
    // GL reads bottom row first; pictures are kept top row first.
    if (!view.topRowFirst) {
        std::vector<std::uint8_t> swap(row);
        for (int y = 0; y < view.height / 2; ++y) {
            std::uint8_t* a = image.rgba.data() + static_cast<std::size_t>(y) * row;
            std::uint8_t* b = image.rgba.data() + static_cast<std::size_t>(view.height - 1 - y) * row;
            std::copy(a, a + row, swap.data());
            std::copy(b, b + row, a);
            std::copy(swap.data(), swap.data() + row, b);
        }
    }
    return image;
}

PixelImage GlRenderer::readPixels() {
    if (!isReady()) return {};
    flush();
    PixelImage image = readFramebuffer(output_);
    // The output is opaque; a window surface may have no alpha channel to read.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

// --- the batch ---------------------------------------------------------------------

void GlRenderer::addQuad(unsigned texture, GlOpacity opacity, const Quad& quad, const GlBatch::Uv& uv,
                         Color4B color, int textureWidth, int textureHeight) {
    if (!isReady()) return;
    if (batch_.full()) flush();
    batch_.add(texture, opacity, quad, uv, color, textureWidth, textureHeight, view_.scale);
}

void GlRenderer::flush() {
    if (clearPending_ && savedViews_.empty()) clearOutput();
    batch_.draw(view_);
    textures_.freeDead(batch_);
}

void GlRenderer::afterPresent(bool idle) {
    // The new texture may have the GL name of one the shown frame drew.
    if (textures_.uploadFetchedAhead(idle)) shownValid_ = false;
}

// --- drawing -----------------------------------------------------------------------

void GlRenderer::drawTexture(Texture& texture, const Rect& source, const Quad& quad, Color4B color,
                             bool flipX, bool flipY) {
    if (skipping_) return;
    if (texture.isPlaceholder()) {
        drawChecker(quad, color.a);
        return;
    }
    int tw = 0, th = 0;
    bool opaque = false;
    const unsigned t = isReady() ? textures_.image(texture, &tw, &th, &opaque) : 0;
    if (!t) {
        // A render texture nothing was drawn into is transparent; a broken image is not.
        if (!texture.getPath().empty()) drawChecker(quad, color.a);
        return;
    }
    GlBatch::Uv uv{source.origin.x / static_cast<float>(tw), source.origin.y / static_cast<float>(th),
                   source.getMaxX() / static_cast<float>(tw), source.getMaxY() / static_cast<float>(th)};
    if (flipX) std::swap(uv.u0, uv.u1);
    if (flipY) std::swap(uv.v0, uv.v1);
    // Opaque pictures, and opaque parts of a sheet, at full opacity need no blending.
    const GlLevers& levers = batch_.levers();
    GlOpacity opacity = GlOpacity::Translucent;
    if (opaque && levers.opaqueUnblended)
        opacity = GlOpacity::Everywhere;
    else if (!opaque && levers.opaqueRegions && color.a == 255)
        opacity = textures_.opacityWithin(texture, source);
    addQuad(t, opacity, quad, uv, color, tw, th);
}

void GlRenderer::drawSolid(const Quad& quad, Color4B color) {
    if (skipping_) return;
    addQuad(batch_.white(), batch_.levers().opaqueUnblended ? GlOpacity::Everywhere : GlOpacity::Translucent,
            quad, {0, 0, 1, 1}, color, 0, 0);
}

void GlRenderer::drawChecker(const Quad& quad, std::uint8_t alpha) {
    forEachCheckerSquare(quad, alpha, [this](const Quad& square, Color4B c) { drawSolid(square, c); });
}

void GlRenderer::drawText(const TextRun& run, const Quad& box, Color4B color) {
    if (skipping_ || run.text.empty()) return;
    int w = 0, h = 0;
    float scale = 1;
    Size own;
    const unsigned t = isReady() ? textures_.text(run, view_.scale, &w, &h, &scale, &own) : 0;
    if (!t) return;
    const bool boxed = run.dimensions.width > 0 && run.dimensions.height > 0;
    if (const auto p = placeText(run, boxed ? run.dimensions : own, w, h, scale, box))
        addQuad(t, GlOpacity::Translucent, p->quad, {p->u0, p->v0, p->u1, p->v1}, color, w, h);
}

void GlRenderer::prefetch(Texture& texture) {
    if (isReady()) textures_.prefetch(texture);
}

// --- render textures ---------------------------------------------------------------

unsigned GlRenderer::targetFor(RenderTexture& target, bool create) {
    if (!target.getTexture() || !isReady()) return 0;
    if (const unsigned framebuffer = textures_.framebufferOf(target)) return framebuffer;
    if (!create) return 0;
    flush();
    const unsigned framebuffer = textures_.makeTarget(target);
    view_.bind();
    return framebuffer;
}

bool GlRenderer::beginTarget(RenderTexture& target) {
    flush();
    const unsigned framebuffer = targetFor(target, true);
    if (!framebuffer) return false;
    savedViews_.push_back(view_);
    savedSkipping_.push_back(skipping_);
    skipping_ = false;
    view_ = {framebuffer, target.pixelWidth(), target.pixelHeight(), 1.0f, true};
    view_.bind();
    return true;
}

void GlRenderer::endTarget(RenderTexture&) {
    if (savedViews_.empty()) return;
    flush();
    view_ = savedViews_.back();
    savedViews_.pop_back();
    skipping_ = savedSkipping_.back();
    savedSkipping_.pop_back();
    view_.bind();
}

bool GlRenderer::saveTarget(RenderTexture& target, const std::string& path) {
    flush();
    const unsigned framebuffer = targetFor(target, true);
    if (!framebuffer) {
        log("render texture: no picture to save as \"%s\"", path.c_str());
        return false;
    }
    const PixelImage image =
        readFramebuffer({framebuffer, target.pixelWidth(), target.pixelHeight(), 1, true});
    if (image.empty()) {
        warn("render texture: cannot read its pixels for \"%s\"", path.c_str());
        return false;
    }
    return writePng(path, image.width, image.height, image.rgba.data());
}

}  // namespace stage
