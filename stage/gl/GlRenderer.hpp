// GlRenderer: the Renderer on OpenGL ES 2 (and so on WebGL and desktop GL with the
// ES 2 profile). It draws into whatever context is current when it is made and used;
// the caller makes the context and presents it.
//
// Design points map to pixels with the fixed-height policy, as in the SDL backend: one
// design unit is H / 640 pixels (H the output height). Inside a render texture one
// design unit is one texel and the top row is stored first, like an image file, so a
// render texture's sprite samples it like any other picture.
//
// Everything drawn in a frame goes into one batch (GlBatch), drawn when the frame ends;
// the renderer itself keeps the frame: the output and its bands, render textures, the
// overlay, captures and frames that repeat the last.
//
// Pixels come through interfaces, and GlTextures keeps what they give: an ImageDecoder
// for image files (loaded when a texture is first drawn and kept in
// Texture::backendData) and a GlyphRasterizer for labels (kept in TextRun::backendData
// until the run's revision or scale changes).
//
//     SdlImageDecoder images;
//     SdlGlyphRasterizer glyphs;
//     GlRenderer gl(images, glyphs);            // a GL ES 2 context is current
//     if (!gl.isReady()) ...                    // logged
//     gl.setOutput(width, height);              // the default framebuffer
//     Director::shared().setRenderer(&gl);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "stage/gl/GlBatch.hpp"
#include "stage/gl/GlStats.hpp"
#include "stage/gl/GlTextures.hpp"
#include "stage/gl/GlView.hpp"
#include "stage/platform/GlyphRasterizer.hpp"
#include "stage/platform/ImageDecoder.hpp"
#include "stage/platform/PixelImage.hpp"
#include "stage/platform/Renderer.hpp"
#include "stage/resources/Texture.hpp"

namespace stage {

class GlRenderer : public Renderer {
  public:
    GlRenderer(ImageDecoder& images, GlyphRasterizer& glyphs);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Whether the shaders and buffers could be made (one log line if not).
    [[nodiscard]] bool isReady() const { return batch_.isReady(); }
    // The context the renderer was made in is gone (the phone's surface was made again
    // with a new one): true when its program is no program of the current context.
    [[nodiscard]] bool hasLostContext() const;
    // Starts over in the current context: forgets every GL name without deleting it,
    // makes the program and buffers again, and every texture and label reloads when it
    // is next drawn. What was drawn into render textures is lost with the context.
    // The output stays as set (an own offscreen one is made again at its size).
    void contextLost();
    // Frames go to `framebuffer` (0: the context's window surface), `width` x `height`
    // pixels big.
    void setOutput(int width, int height, unsigned framebuffer = 0);
    // Frames go to a framebuffer of this renderer's own (no window needed); false and a
    // log line when it cannot be made.
    [[nodiscard]] bool setOffscreenOutput(int width, int height);

    // --- Renderer ---
    void beginFrame(Size designSize) override;
    void endFrame() override;
    void drawTexture(Texture& texture, const Rect& source, const Quad& quad, Color4B color, bool flipX,
                     bool flipY) override;
    void drawSolid(const Quad& quad, Color4B color) override;
    void drawText(const TextRun& run, const Quad& box, Color4B color) override;
    // Through the ImageDecoder's prefetch; uploaded after the present of the first
    // frame that ends with its pixels ready.
    void prefetch(Texture& texture) override;
    bool beginTarget(RenderTexture& target) override;
    void endTarget(RenderTexture& target) override;
    [[nodiscard]] bool saveTarget(RenderTexture& target, const std::string& path) override;

    // Called at the end of every drawn frame (the window's swap).
    void setPresent(std::function<void()> present) { present_ = std::move(present); }
    // GL_RENDERER: which implementation draws ("llvmpipe (LLVM 15.0.6, 256 bits)").
    [[nodiscard]] std::string glRendererName() const;

    // Drawn over every frame of the output (not into render textures).
    void setOverlay(std::function<void(Renderer&, Size designSize)> overlay) {
        overlay_ = std::move(overlay);
    }
    // The batch's savings (all on unless a benchmark turns one off).
    void setLevers(const GlLevers& levers) { batch_.setLevers(levers); }
    // The next endFrame writes the output's pixels to `path` as a PNG.
    void captureNextFrame(std::string path) { capturePath_ = std::move(path); }
    [[nodiscard]] bool lastCaptureSucceeded() const { return captureOk_; }
    // Headless runs: frames nobody captures are not drawn. Render textures always are.
    void setDrawOnlyCapturedFrames(bool on) { onlyCaptured_ = on; }
    // A frame that would draw exactly what the last drawn frame drew (the same quads,
    // textures, colours and output) is neither drawn nor presented: the picture on
    // screen is already right. Only for outputs that keep their last presented picture
    // (a window's front buffer); call forgetShownFrame() when the window system may
    // have spoilt it (exposed, resized, restored).
    void setSkipUnchangedFrames(bool on) {
        skipUnchanged_ = on;
        shownValid_ = false;
    }
    void forgetShownFrame() { shownValid_ = false; }
    // A frame that changes little of the one shown (at most half its pixels) is drawn
    // into a picture of the renderer's own (the canvas, the output's size) and copied
    // to the output; while the canvas holds the shown frame, only the pixels the
    // changed quads cover, where they were and where they are, are drawn again. A
    // mostly still screen on a software rasteriser redraws a few sprites' worth of
    // pixels and one copy instead of the window; frames that change much go straight
    // to the output.
    void setRedrawOnlyChanges(bool on) {
        redrawChanges_ = on;
        shownValid_ = false;
    }
    // Whether the last endFrame skipped its frame as unchanged (nothing was presented).
    [[nodiscard]] bool lastFrameSkipped() const { return skippedLast_; }

    [[nodiscard]] Size outputSize() const;
    // Waits until everything drawn so far is in the pixels (for timing a frame).
    void finish();
    // The output's pixels now (top row first, opaque); empty on failure. Draws what
    // is still batched first.
    [[nodiscard]] PixelImage readPixels();

    using Stats = GlStats;
    [[nodiscard]] const Stats& frameStats() const { return counters_.last; }
    [[nodiscard]] const Stats& totalStats() const { return counters_.total; }

  private:
    void makeGlObjects();
    void addQuad(unsigned texture, GlOpacity opacity, const Quad& quad, const GlBatch::Uv& uv, Color4B color,
                 int textureWidth, int textureHeight);
    void flush();
    // After a present (or a skipped frame): a picture fetched ahead may be uploaded.
    void afterPresent(bool idle);
    void clearOutput();
    [[nodiscard]] bool sameAsShown() const;
    // The shown frame is known and was drawn into the same view and bands, and nothing
    // was uploaded since (a new texture may carry an old one's GL name).
    [[nodiscard]] bool shownStillComparable() const;
    // The picture frames are drawn into before the copy to the output; false (drawing
    // straight to the output) when it cannot be made.
    bool ensureCanvas();
    void drawDamage(const GlBatch::Damage& damage);
    void copyCanvas();
    void drawChecker(const Quad& quad, std::uint8_t alpha);
    unsigned targetFor(RenderTexture& target, bool create);
    [[nodiscard]] PixelImage readFramebuffer(const GlView& view);

    GlCounters counters_;
    GlBatch batch_{counters_};
    GlTextures textures_;

    unsigned ownFramebuffer_ = 0;
    unsigned ownColour_ = 0;
    unsigned screen_ = 0;  // the framebuffer setOutput named
    bool redrawChanges_ = false;
    unsigned canvasFramebuffer_ = 0;
    unsigned canvasTexture_ = 0;
    int canvasSize_[2] = {0, 0};
    bool canvasCurrent_ = false;  // the canvas holds the shown frame
    GlView output_;
    GlView view_;
    std::vector<GlView> savedViews_;

    std::function<void(Renderer&, Size)> overlay_;
    std::function<void()> present_;
    std::string capturePath_;
    Size designSize_;
    bool captureOk_ = false;
    bool onlyCaptured_ = false;
    bool skipping_ = false;
    std::vector<bool> savedSkipping_;
    Color4B band_;
    Color4B bandBelow_;
    int bandSplitRows_ = 0;      // output rows from the bottom under the split
    bool clearPending_ = false;  // the output is cleared on the frame's first flush

    // The last frame drawn to the output, to know a repeat of it (its quads are kept
    // by the batch).
    bool skipUnchanged_ = false;
    bool shownValid_ = false;
    bool skippedLast_ = false;
    GlView shownView_;
    int shownOutput_[2] = {0, 0};
    Color4B shownBand_;
    Color4B shownBandBelow_;
    int shownBandSplitRows_ = 0;
};

}  // namespace stage
