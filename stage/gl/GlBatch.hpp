// GlBatch: the GL renderer's quads of a frame, gathered into one vertex buffer and drawn
// with as few calls as the textures allow. Quads of one texture, blend state, filter and
// program in a row are one glDrawElements; vertices and indices go up once a frame.
//
// Texture colours are multiplied by the vertex colour (tint and opacity) and blended
// over what is there (source alpha over, the target keeping coverage). A quad of an
// opaque picture at full opacity is drawn with blending off, and one untinted at full
// opacity by a program without the colour; an upright one starts on a whole pixel, and
// one drawn at its texture's own size samples its nearest texel.
//
//     GlBatch batch(counters);
//     if (!batch.make()) ...                 // logged
//     batch.add(texture, opacity, quad, uv, colour, w, h, scale);
//     view.bind();
//     batch.draw(view);                      // and empties the batch
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "stage/gl/GlStats.hpp"
#include "stage/gl/GlTextures.hpp"
#include "stage/gl/GlView.hpp"
#include "stage/platform/Renderer.hpp"

namespace stage {

// The batch's savings, each of which can be turned off to measure what it is worth.
struct GlLevers {
    bool nearestWhereExact = true;  // texel-for-pixel quads sample the nearest texel
    bool opaqueUnblended = true;    // opaque pictures at full opacity draw without blending
    bool opaqueRegions = true;      // and opaque parts of a sheet (a backdrop beside sprites)
    bool plainShader = true;        // untinted quads at full opacity skip the colour multiply
};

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
    // `opacity`: how much of the quad's picture is opaque.
    void add(unsigned texture, GlOpacity opacity, const Quad& quad, const Uv& uv, Color4B color,
             int textureWidth, int textureHeight, float scale);
    // Whether the next quad would not fit: draw what is there first.
    [[nodiscard]] bool full() const;
    [[nodiscard]] bool empty() const { return batches_.empty(); }
    // Draws everything batched into `view` (bound already) and empties the batch, or
    // keeps it for another pass.
    void draw(const GlView& view, bool keep = false);
    // Drops what is batched without drawing it.
    void clear();
    void setLevers(const GlLevers& levers) { levers_ = levers; }
    [[nodiscard]] const GlLevers& levers() const { return levers_; }
    // A texture is deleted: its filter is not known any more.
    void forgetFilter(unsigned texture) { nearest_.erase(texture); }
    // A draw that touches no pixel, with only the white texture bound: a software
    // driver frees a deleted texture's memory only once no draw state names it, so
    // without this it outlives its deletion until the next draw, after the next
    // screen's uploads (the two screens' sheets together made the run's peak).
    void releaseSamplers();

    // The batch as it is now is what the output shows (for the next frame to compare).
    void rememberShown();
    void forgetShown();
    // Whether the batch holds exactly what rememberShown() kept.
    [[nodiscard]] bool sameAsShown() const;
    // Pixels of the view that may differ from what rememberShown() kept: boxes
    // (x0, y0 inclusive to x1, y1 exclusive, y up) around the quads that changed, where
    // they were and where they are, a pixel wider for smoothing. None when nothing did.
    struct Damage {
        struct Box {
            int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
        };
        static constexpr std::size_t kMaxBoxes = 4;
        Box boxes[kMaxBoxes];
        std::size_t count = 0;

        // Touching boxes merge; past kMaxBoxes all become one.
        void add(const Box& box);
        [[nodiscard]] long area() const;
    };
    [[nodiscard]] Damage damageSinceShown() const;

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
        bool plain = false;    // every quad untinted and opaque: no colour multiply
        int firstIndex = 0;
        int indexCount = 0;
    };

    // What else than its corners decides how a quad is drawn.
    struct QuadKey {
        unsigned texture;
        bool blend;
        bool nearest;
        bool plain;
    };
    // The program with `defines` (lines) before each shader's source.
    [[nodiscard]] unsigned makeProgram(const char* defines) const;
    void upload();
    [[nodiscard]] bool sameQuad(std::size_t q, std::size_t shown) const;

    GlCounters& counters_;
    GlLevers levers_;
    unsigned program_ = 0;
    unsigned plainProgram_ = 0;
    int plainViewLocation_ = -1;
    bool uploaded_ = false;  // the buffer holds vertices_ as they are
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
    std::vector<QuadKey> quadKeys_;  // one a quad, in order
    std::vector<QuadKey> shownQuadKeys_;
};

}  // namespace stage
