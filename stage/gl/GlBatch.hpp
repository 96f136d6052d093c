// GlBatch: the GL renderer's quads of a frame, gathered into one vertex buffer and drawn
// with as few calls as the textures allow. Quads of one texture, blend state and filter
// in a row are one glDrawElements; the index buffer is the same for every frame.
//
// Texture colours are multiplied by the vertex colour (tint and opacity) and blended
// over what is there (source alpha over, the target keeping coverage). A quad of an
// opaque picture at full opacity is drawn with blending off; an upright one starts on a
// whole pixel, and one drawn at its texture's own size samples its nearest texel.
//
//     GlBatch batch(counters);
//     if (!batch.make()) ...                 // logged
//     batch.add(texture, opaque, quad, uv, colour, w, h, scale);
//     view.bind();
//     batch.draw(view);                      // and empties the batch
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "stage/gl/GlStats.hpp"
#include "stage/gl/GlView.hpp"
#include "stage/platform/Renderer.hpp"

namespace stage {

class GlBatch {
  public:
    // Top-left and bottom-right in texture space, 0..1.
    struct Uv {
        float u0, v0, u1, v1;
    };

    explicit GlBatch(GlCounters& counters) : counters_(counters) {}
    ~GlBatch();
    GlBatch(const GlBatch&) = delete;
    GlBatch& operator=(const GlBatch&) = delete;

    // Makes the program, the buffers and the white texture in the current context;
    // false (and a log line) when the shaders cannot be made.
    bool make();
    [[nodiscard]] bool isReady() const { return program_ != 0; }
    // The context is gone: every GL name is forgotten without being deleted.
    void forget();
    // Whether `program` is still a program of the current context.
    [[nodiscard]] bool programLost() const;
    // The 1x1 white texture solids are drawn with.
    [[nodiscard]] unsigned white() const { return white_; }

    // `textureWidth` x `textureHeight`: the texture's size in texels (0 for solids);
    // `scale`: pixels per design unit in the view.
    void add(unsigned texture, bool opaqueTexture, const Quad& quad, const Uv& uv, Color4B color,
             int textureWidth, int textureHeight, float scale);
    // Whether the next quad would not fit: draw what is there first.
    [[nodiscard]] bool full() const;
    [[nodiscard]] bool empty() const { return batches_.empty(); }
    // Draws everything batched into `view` (bound already) and empties the batch.
    void draw(const GlView& view);
    // Drops what is batched without drawing it.
    void clear();
    // A texture is deleted: its filter is not known any more.
    void forgetFilter(unsigned texture) { nearest_.erase(texture); }

    // The batch as it is now is what the output shows (for the next frame to compare).
    void rememberShown();
    void forgetShown();
    // Whether the batch holds exactly what rememberShown() kept.
    [[nodiscard]] bool sameAsShown() const;

  private:
    struct Vertex {
        float x, y;  // pixels of the current view, y up
        float u, v;
        std::uint8_t r, g, b, a;
    };
    // A run of quads of one texture and blend state, drawn by one call.
    struct Run {
        unsigned texture = 0;
        bool blend = true;
        bool nearest = false;  // every quad maps texel to pixel
        int firstIndex = 0;
        int indexCount = 0;
    };

    GlCounters& counters_;
    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned white_ = 0;
    int viewLocation_ = -1;
    std::size_t vertexCapacity_ = 0;

    std::vector<Vertex> vertices_;
    std::vector<Run> batches_;
    std::unordered_map<unsigned, bool> nearest_;  // each texture's filter now: nearest or smooth
    std::vector<Vertex> shownVertices_;
    std::vector<Run> shownBatches_;
};

}  // namespace stage
