// GlTextures: the GL renderer's textures: pictures decoded when first drawn (or fetched
// ahead and uploaded between frames), labels rasterised until their text or scale
// changes, and the framebuffers of render textures. What it makes lives in
// Texture::backendData and TextRun::backendData; a texture that dies frees its GL
// names through a graveyard, emptied when no batched quad can use them any more.
//
// When the context is lost everything it made is forgotten at once (a new life): each
// picture is decoded and each label rasterised again when next drawn.
//
//     GlTextures textures(images, glyphs, counters);
//     int w, h; bool opaque;
//     const unsigned name = textures.image(texture, &w, &h, &opaque);  // 0: not drawable
#pragma once

#include <cstdint>
#include <memory>

#include "stage/gl/GlAlphaMap.hpp"
#include "stage/gl/GlStats.hpp"
#include "stage/math/Rect.hpp"
#include "stage/math/Size.hpp"
#include "stage/platform/FetchedAhead.hpp"
#include "stage/platform/GlyphRasterizer.hpp"
#include "stage/platform/ImageDecoder.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/TextRun.hpp"

namespace stage {

class GlBatch;
class RenderTexture;
struct GlGraveyard;

// A texture of `width` x `height` texels, smooth and clamped, filled from `rgba` (or
// left undefined when it is null); bound when it returns.
unsigned makeGlTexture(int width, int height, const std::uint8_t* rgba);

class GlTextures {
  public:
    GlTextures(ImageDecoder& images, GlyphRasterizer& glyphs, GlCounters& counters);
    // Deletes what died and was not freed yet; what is still alive frees nothing after.
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // The GL texture of `texture`, decoded now if it has none: its size and whether it
    // has no pixel below full alpha. 0 when it cannot be drawn (logged once).
    unsigned image(Texture& texture, int* width, int* height, bool* opaque);
    // How opaque `source` (texels, top row first) of a picture drawn before is
    // (GlAlphaMap, made as it was uploaded).
    [[nodiscard]] GlOpacity opacityWithin(const Texture& texture, const Rect& source) const;
    // The texture of a label rasterised for `scale` pixels per design unit; its size,
    // the scale it was made for and, for a run without dimensions, its own extent.
    unsigned text(const TextRun& run, float scale, int* width, int* height, float* madeFor, Size* box);
    // The framebuffer drawing into `target`, 0 when it has none yet.
    [[nodiscard]] unsigned framebufferOf(RenderTexture& target) const;
    // Makes the target's texture and framebuffer, cleared transparent (left bound);
    // 0 and a log line when it cannot be made.
    unsigned makeTarget(RenderTexture& target);

    // Starts decoding `texture` ahead when it has no GL texture yet.
    void prefetch(Texture& texture);
    // After a present: uploads one picture fetched ahead if it is ready and the frame
    // was `idle`. True when one was uploaded.
    bool uploadFetchedAhead(bool idle);

    // Deletes the names of textures that died (no batched quad uses them any more).
    void freeDead(GlBatch& batch);
    // `name` (a texture or framebuffer the renderer made itself) is deleted with the rest.
    void buryTexture(unsigned name);
    void buryFramebuffer(unsigned name);
    // The context is gone: every name handed out is forgotten, never deleted.
    void newLife();

  private:
    [[nodiscard]] bool ownedHere(const std::shared_ptr<void>& data) const;

    ImageDecoder& images_;
    GlyphRasterizer& glyphs_;
    GlCounters& counters_;
    std::shared_ptr<GlGraveyard> life_;  // backend data hands it GL names to free
    FetchedAhead fetchedAhead_;          // prefetched, not a texture yet
};

}  // namespace stage
