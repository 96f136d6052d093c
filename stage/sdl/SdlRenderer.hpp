// SdlRenderer: the Renderer on an SDL_Renderer (for a window, the one SdlPipeline
// names; a software renderer on a memory surface for headless runs).
//
// Design points map to pixels through the director's rule (Viewport): the frame's
// visible window is scaled to fit the output and centred; the bands beside it show
// the director's band colour and nothing of the scene (drawing is clipped to the
// picture). Inside a render texture one design unit is one texel and the top row is
// stored first. Texture coordinates always stay within [0, 1]: SDL refuses a whole
// draw call for one coordinate a rounding step outside, and every refusal is counted.
//
// Sprites, solids and text become textured quads collected into one vertex list per
// texture; the list goes out as one SDL_RenderGeometry call when the texture
// changes, a target changes or the frame ends, so a frame of sprites from one sheet
// is one draw call. SDL's software renderer gains nothing from batching, samples
// triangles without filtering and draws large triangles wrongly (SDL 2.26), so there
// each rectangular quad is one SDL_RenderCopyExF (smooth rotation and scaling) and
// only skewed quads go through SDL_RenderGeometry, cut into small pieces. On a window
// it still holds the frame's quads, to know a repeat and the boxes that changed, and
// sends only those boxes to the window, whose pixels stay in memory between frames.
// Images load lazily from
// Texture::getPath() (SdlImageDecoder; prefetch() starts one ahead) and stay in Texture::backendData; a
// label's texture stays in TextRun::backendData until the run's revision (or the output scale) changes.
//
//     auto r = SdlRenderer::createForWindow(window, /*vsync*/ true);
//     Director::shared().setRenderer(r.get());
//     r->captureNextFrame("shot.png");   // written by the next endFrame, before presenting
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/platform/FetchedAhead.hpp"
#include "stage/platform/Renderer.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/sdl/SdlBatch.hpp"
#include "stage/sdl/SdlCanvas.hpp"
#include "stage/sdl/SdlFontCache.hpp"
#include "stage/sdl/SdlImageDecoder.hpp"
#include "stage/sdl/SdlPipeline.hpp"

namespace stage {

class SdlRenderer : public Renderer {
  public:
    // Takes ownership of `renderer` (and of `surface`, when given).
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Null and a log line when no renderer can be made.
    // The game's SDL renderer for a window (kGamePipeline; SdlPipeline.hpp).
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync,
                                                        SdlPipeline pipeline = kGamePipeline);
    // Software rendering into a memory surface of this size: no window needed.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);

    // --- Renderer ---
    void beginFrame(Size designSize) override;
    void endFrame() override;
    void drawTexture(Texture& texture, const Rect& source, const Quad& quad, Color4B color, bool flipX,
                     bool flipY) override;
    void drawSolid(const Quad& quad, Color4B color) override;
    void drawText(const TextRun& run, const Quad& box, Color4B color) override;
    // Decoded on a worker (SdlImageDecoder), made a texture after the present of the
    // first frame that ends with its pixels ready.
    void prefetch(Texture& texture) override;
    bool beginTarget(RenderTexture& target) override;
    void endTarget(RenderTexture& target) override;
    [[nodiscard]] bool saveTarget(RenderTexture& target, const std::string& path) override;

    // Drawn over every frame of the window (not into render textures): message boxes, help.
    void setOverlay(std::function<void(Renderer&, Size designSize)> overlay) {
        overlay_ = std::move(overlay);
    }
    // The next endFrame writes the window's pixels to `path` as a PNG before presenting.
    void captureNextFrame(std::string path) { capturePath_ = std::move(path); }
    // Whether the last capture was written (false and one log line otherwise).
    [[nodiscard]] bool lastCaptureSucceeded() const { return captureOk_; }
    // Headless runs: frames nobody captures are not rasterised at all. Render textures
    // are always drawn.
    void setDrawOnlyCapturedFrames(bool on) { onlyCaptured_ = on; }

    // Batched geometry (the default for accelerated renderers) or a copy per quad.
    void setBatching(bool on) {
        flush();
        batched_ = on;
    }
    [[nodiscard]] bool isBatching() const { return batched_; }
    // Held quads drawn one SDL copy each, as unbatched ones are, not one geometry call
    // per texture: SDL's software renderer turns and scales copies smoothly (the default
    // there, on a window).
    void setCopyEachQuad(bool on) {
        flush();
        copyEach_ = on;
    }

    // A frame that would draw exactly what the last drawn frame drew (the same quads,
    // textures, colours and output) is neither drawn nor presented: the window already
    // shows it. Only for batched drawing into a window that keeps its last presented
    // picture; call forgetShownFrame() when the window system may have spoilt it.
    void setSkipUnchangedFrames(bool on) {
        skipUnchanged_ = on;
        shownValid_ = false;
    }
    void forgetShownFrame() { shownValid_ = false; }
    // A frame that changes at most half of the shown one is drawn into a canvas the
    // window's size that keeps the shown frame, only inside boxes around the quads
    // that changed, and the canvas copied to the window: the pixels of a whole redraw
    // for much less drawing. Batched drawing into a window only. The software renderer
    // on a window draws such a frame whole into the window's pixels and sends only the
    // boxes to the display.
    void setRedrawOnlyChanges(bool on) {
        redrawChanges_ = on;
        shownValid_ = false;
    }
    // Where the window's back buffer can be shown box by box (GLX), the shown frame is
    // kept there rather than in a canvas.
    void setBoxPresenter(std::unique_ptr<GlxBoxPresenter> boxes) {
        canvas_.setBoxPresenter(std::move(boxes));
        shownValid_ = false;
    }
    // Whether the last endFrame skipped its frame as unchanged (nothing was presented).
    [[nodiscard]] bool lastFrameSkipped() const { return skippedLast_; }

    // The output in pixels (window drawable or surface).
    [[nodiscard]] Size outputSize() const;
    [[nodiscard]] std::string driverName() const;
    [[nodiscard]] bool isAccelerated() const;
    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The window's pixels now (RGBA, top row first); empty on failure.
    [[nodiscard]] std::vector<std::uint8_t> readPixels(int* width, int* height);

    struct Stats {
        int drawCalls = 0;  // SDL_RenderGeometry calls
        int quads = 0;
        int textRasterizations = 0;
        int imageLoads = 0;
        int refusedCalls = 0;   // draw calls SDL turned down (nothing of them shows)
        int skippedFrames = 0;  // unchanged frames neither drawn nor presented
        int partialFrames = 0;  // frames redrawn (software: sent to the window) only where they changed
    };
    // The last finished frame, and everything since this renderer was made.
    [[nodiscard]] const Stats& frameStats() const { return lastFrame_; }
    [[nodiscard]] const Stats& totalStats() const { return total_; }

  private:
    struct View {
        SDL_Texture* target = nullptr;  // null: the window
        float scale = 1;
        float left = 0;    // pixels from the output's left to the picture's
        float height = 0;  // pixels from the output's top to the picture's bottom
    };
    struct Uv {
        float u0, v0, u1, v1;  // top-left and bottom-right in texture space, 0..1
    };

    void addQuad(SDL_Texture* texture, const Quad& quad, const Uv& uv, Color4B color);
    void flush();
    void drawHeld(bool keep);
    // Clears the frame's target (inside `box` only, when given) to the bands and the
    // picture's black; false when the box holds nothing of the picture.
    bool clearOutput(const SDL_Rect* box = nullptr);
    [[nodiscard]] bool sameAsShown() const { return shownComparable() && batch_.sameAsShown(); }
    // Whether the frame can be set against the shown one quad by quad (the same
    // output, bands and view, no texture made this frame).
    [[nodiscard]] bool shownComparable() const;
    void drawDamage(const std::vector<SDL_Rect>& boxes);
    void drawChecker(const Quad& quad, std::uint8_t alpha);
    SDL_Texture* textureFor(Texture& texture, int* width, int* height);
    // The image file as a texture (null when it cannot be decoded: images_ says why).
    SDL_Texture* upload(const std::string& path);
    // Whether textures can take the decoded RGBA pixels as they are.
    [[nodiscard]] bool takesRgbaDirectly() const;
    void uploadFetchedAhead(bool idle);
    SDL_Texture* targetFor(RenderTexture& target, bool create);
    SDL_Texture* textFor(const TextRun& run, int* width, int* height, float* scale);
    [[nodiscard]] bool ownedHere(const void* ownerId) const { return ownerId == life_.get(); }
    void count(int Stats::*field, int n = 1);
    void checkDrawn(int sdlResult);
    void drawn(int sdlResult) {
        checkDrawn(sdlResult);
        count(&Stats::drawCalls);
    }

    // A GL driver keeps a deleted texture's memory while its draw state names it,
    // until a draw binds something else: done before a frame's uploads.
    void forgetDestroyedTextures();

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    int destroyedSeen_ = 0;      // of the count in *life_
    std::shared_ptr<int> life_;  // backend data checks it before freeing SDL objects, and counts them
    SdlFontCache fonts_;
    SdlImageDecoder images_;
    FetchedAhead fetchedAhead_;  // prefetched, not a texture yet

    SdlBatch batch_;
    SdlCanvas canvas_{renderer_};
    SDL_Texture* frameTarget_ = nullptr;  // where this frame is drawn whole: the canvas or the window
    std::vector<SDL_Rect> damage_;
    bool redrawChanges_ = false;
    Color4B band_;
    SDL_Rect clip_{};
    bool clipped_ = false;
    Color4B bandBelow_;
    SDL_Rect lowerBand_{};       // where the bands show bandBelow_ (none when h is 0)
    bool clearPending_ = false;  // the window is cleared on the frame's first draw

    View view_;
    std::vector<View> savedViews_;
    std::function<void(Renderer&, Size)> overlay_;
    std::string capturePath_;
    Size designSize_;
    bool captureOk_ = false;
    bool onlyCaptured_ = false;
    bool batched_ = true;
    bool copyEach_ = false;
    bool windowPixels_ = false;  // the software renderer on a window's own pixels, kept between frames
    bool skipping_ = false;
    std::vector<bool> savedSkipping_;
    // The last frame drawn to the window, to know a repeat of it (its quads are kept
    // by the batch).
    bool skipUnchanged_ = false;
    bool shownValid_ = false;
    bool skippedLast_ = false;
    Size shownOutput_;
    Color4B shownBand_;
    Color4B shownBandBelow_;
    SDL_Rect shownLowerBand_{};
    View shownView_;
    Stats frame_;
    Stats lastFrame_;
    Stats total_;
};

// Writes RGBA pixels (top row first) as a PNG; false and one log line on failure.
[[nodiscard]] bool sdlSavePng(const std::string& path, int width, int height, const std::uint8_t* rgba);

}  // namespace stage
