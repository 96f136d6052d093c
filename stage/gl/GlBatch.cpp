/*
 * Turns each added quad into four vertices and extends the newest run, or starts another when
 * texture, blending, filter or program differs. Drawing uploads the vertices, walks the runs in
 * the order they were added and changes GL state only where neighbouring runs differ. Vertices,
 * runs and quad keys grow and empty together; a copy of all three, kept as the shown state, lets a
 * later batch be compared whole or quad by quad. make() has to succeed before drawing, and after a
 * lost context forget() comes first, so that no old name or buffer capacity is carried over.
 */
#include "stage/gl/GlBatch.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>

#include "stage/core/Log.hpp"
#include "stage/gl/GlTextures.hpp"
#include "stage/platform/FrameChanges.hpp"
#include "stage/platform/WholePixels.hpp"

namespace stage {

namespace {

// Indices are 16-bit (plain ES 2 and WebGL 1 have no 32-bit ones): a draw holds at
// most this many quads, and the index buffer is the same for every frame.
constexpr int kMaxQuads = 16384;

// Both programs: the tinting one (TINTED defined) multiplies each texel by the vertex
// colour; the plain one, for untinted quads at full opacity (a backdrop, most of a
// game's pictures), has no colour to pass on or multiply.
const char* const kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
uniform vec4 uView;
varying vec2 vUv;
#ifdef TINTED
attribute vec4 aColor;
varying vec4 vColor;
#endif
void main() {
    vUv = aUv;
#ifdef TINTED
    vColor = aColor;
#endif
    gl_Position = vec4(aPosition * uView.xy + uView.zw, 0.0, 1.0);
}
)";

// ES 2 gives fragment shaders no default float precision, so one must be declared. Medium
// precision may be too coarse to address single texels of a large texture, hence high precision
// where it exists.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vUv;
#ifdef TINTED
varying vec4 vColor;
#endif
void main() {
#ifdef TINTED
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
#else
    gl_FragColor = texture2D(uTexture, vUv);
#endif
}
)";

// Returns 0 on failure, which makeProgram() tests. GL joins the two strings in order, so the
// defines come before the #ifdef lines that read them.
GLuint compile(GLenum kind, const char* defines, const char* source) {
    const GLuint shader = glCreateShader(kind);
    const char* const parts[] = {defines, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        warn("gl: a shader does not compile: %s", text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned GlBatch::makeProgram(const char* defines) const {
    const GLuint vs = compile(GL_VERTEX_SHADER, defines, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, defines, kFragmentShader);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // Locations take effect only at linking, so they are bound before it. Both programs use
        // the same slots, which lets draw() set the attribute pointers once and switch programs
        // between runs. The plain program has no aColor; binding an unused name is allowed.
        glBindAttribLocation(program, 0, "aPosition");
        glBindAttribLocation(program, 1, "aUv");
        glBindAttribLocation(program, 2, "aColor");
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char text[512] = {};
            glGetProgramInfoLog(program, sizeof text, nullptr, text);
            warn("gl: the shaders do not link: %s", text);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader still attached to a program is only marked here, and goes when the program does.
    // After a failed compile or link this frees whichever shader was made.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (program) {
        // glUniform1i writes to the program in use, so it is selected first. Sampler 0 matches the
        // GL_TEXTURE0 unit that draw() binds to.
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    }
    return program;
}

bool GlBatch::make() {
    program_ = makeProgram("#define TINTED\n");
    if (!program_) return false;
    viewLocation_ = glGetUniformLocation(program_, "uView");
    // Without it every quad goes through the tinting program.
    plainProgram_ = makeProgram("");
    if (plainProgram_) plainViewLocation_ = glGetUniformLocation(plainProgram_, "uView");
    glUseProgram(program_);

    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    std::vector<GLushort> quadIndices;
    quadIndices.reserve(static_cast<std::size_t>(kMaxQuads) * 6);
    // Two triangles share the diagonal from corner 0 to corner 2: quad 1 gives 4, 5, 6, 4, 6, 7.
    // The last quad's highest index is 16383 * 4 + 3 = 65535, the largest a GLushort holds, so
    // kMaxQuads cannot grow with this index type.
    for (int q = 0; q < kMaxQuads; ++q)
        for (int i : {0, 1, 2, 0, 2, 3}) quadIndices.push_back(static_cast<GLushort>(q * 4 + i));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndices.size() * sizeof(GLushort)),
                 quadIndices.data(), GL_STATIC_DRAW);
    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    white_ = makeGlTexture(1, 1, whitePixel);
    return true;
}

// The context that made these names must be current here. After forget() they are all 0 and
// nothing is deleted.
GlBatch::~GlBatch() {
    if (white_) glDeleteTextures(1, &white_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (program_) glDeleteProgram(program_);
    if (plainProgram_) glDeleteProgram(plainProgram_);
}

void GlBatch::forget() {
    // The new context hands out the same numbers for its own objects: nothing is deleted.
    program_ = plainProgram_ = vertexBuffer_ = indexBuffer_ = white_ = 0;
    viewLocation_ = plainViewLocation_ = -1;
    // Zero makes the next upload() allocate storage for the new context's buffer before writing
    // into it.
    vertexCapacity_ = 0;
    clear();
    nearest_.clear();
    forgetShown();
}

bool GlBatch::programLost() const {
    // A new context has made no program yet, so ours is no program there.
    return program_ != 0 && glIsProgram(program_) == GL_FALSE;
}

// add() does not check the limit itself, so callers ask here first: a quad past it would have no
// entries in the index buffer.
bool GlBatch::full() const {
    return vertices_.size() / 4 >= static_cast<std::size_t>(kMaxQuads);
}

void GlBatch::add(unsigned texture, GlOpacity opacity, const Quad& quad, const Uv& uv, Color4B color,
                  int textureWidth, int textureHeight, float scale) {
    counters_.count(&GlStats::quads);
    // Corners run from the bottom left, counter-clockwise with y up, while v0 is the top of the
    // picture; so corners 0 and 1 take v1, and corners 2 and 3 take v0.
    const float tex[4][2] = {{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}};
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = quad.corners[i] * scale;
    // An upright picture starts on a whole pixel, where SDL's renderer puts it too.
    bool oneToOne = false;
    if (const std::optional<Vec2> shift = wholePixelShift(p[0], p[1], p[3], /*yUp*/ true)) {
        for (Vec2& corner : p) corner = corner + *shift;
        const float texelsX = std::fabs(uv.u1 - uv.u0) * static_cast<float>(textureWidth);
        const float texelsY = std::fabs(uv.v1 - uv.v0) * static_cast<float>(textureHeight);
        // One to one means that the quad's size in pixels equals its source's size in texels,
        // within 0.01: u from 0.25 to 0.5 of a 256-texel texture is 64 texels and needs a quad 64
        // pixels wide. The absolute values let mirrored quads pass, and solids, with width 0, do
        // not.
        oneToOne = textureWidth > 0 && std::fabs(std::fabs(p[1].x - p[0].x) - texelsX) < 0.01f &&
                   std::fabs(std::fabs(p[3].y - p[0].y) - texelsY) < 0.01f;
    }
    // Texel for pixel: the nearest texel is exactly what smoothing would give, for less
    // work per pixel, and no texel beside the source rectangle is sampled.
    const bool nearest = oneToOne && levers_.nearestWhereExact;
    // Inside is enough only at one to one, where no neighbouring texel bleeds in. A vertex alpha
    // below 255 calls for blending even when the picture is opaque.
    const bool opaque = opacity == GlOpacity::Everywhere || (opacity == GlOpacity::Inside && oneToOne);
    const bool blend = !(opaque && color.a == 255);
    if (blend) counters_.count(&GlStats::blendedQuads);
    const bool plain = levers_.plainShader && plainProgram_ != 0 && color.r == 255 && color.g == 255 &&
                       color.b == 255 && color.a == 255;
    // Six indices stand for four vertices: with two quads already stored, 8 / 4 * 6 = 12.
    const int firstIndex = static_cast<int>(vertices_.size() / 4) * 6;
    // Only the newest run may grow. Textures A, B, A make three runs, because joining the two A
    // runs would change which quad lies on top.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().blend != blend ||
        batches_.back().nearest != nearest || batches_.back().plain != plain)
        batches_.push_back({texture, blend, nearest, plain, firstIndex, 0});
    batches_.back().indexCount += 6;
    quadKeys_.push_back({texture, blend, nearest, plain});
    uploaded_ = false;
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({p[i].x, p[i].y, tex[i][0], tex[i][1], color.r, color.g, color.b, color.a});
}

void GlBatch::upload() {
    // Bound even when nothing is uploaded, because the attribute pointers draw() sets next refer
    // to the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Drawn again (a changed box after another): the buffer holds these vertices already.
    if (uploaded_) return;
    uploaded_ = true;
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > vertexCapacity_) {
        // At least doubling keeps reallocations rare as batches grow: with 8000 bytes held and
        // 8080 needed, 16000 are allocated. The null pointer reserves storage only; the vertices
        // are written below.
        vertexCapacity_ = std::max(bytes, vertexCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
}

void GlBatch::draw(const GlView& view, bool keep) {
    if (batches_.empty()) return;
    const float w = static_cast<float>(std::max(1, view.width));
    const float h = static_cast<float>(std::max(1, view.height));
    // y up in design space; a render texture stores its top row first.
    const float flip = view.topRowFirst ? -1.0f : 1.0f;
    // Uniforms belong to a program, so both get the view. In a view 640 wide, x = 320 becomes 320
    // * 2 / 640 - 1 = 0, the centre; y = 0 becomes -1, or 1 when flipped.
    glUseProgram(program_);
    glUniform4f(viewLocation_, 2 / w, flip * 2 / h, -1, -flip);
    if (plainProgram_) {
        glUseProgram(plainProgram_);
        glUniform4f(plainViewLocation_, 2 / w, flip * 2 / h, -1, -flip);
    }
    // Mirrors which program was selected last, so the loop calls glUseProgram only on a change.
    bool plainInUse = plainProgram_ != 0;
    upload();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glActiveTexture(GL_TEXTURE0);
    // Straight alpha over what is there; the target's own alpha keeps the union
    // of coverage, so a render texture's transparent parts stay transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The variable and the GL state must start out equal, or the first run could skip a switch it
    // needs.
    bool blending = false;
    glDisable(GL_BLEND);
    for (const Run& batch : batches_) {
        if (batch.blend != blending) {
            blending = batch.blend;
            if (blending)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        if (batch.plain != plainInUse) {
            plainInUse = batch.plain;
            glUseProgram(plainInUse ? plainProgram_ : program_);
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        // The white texture is one texel, so either filter gives the same colour and none is
        // tracked for it.
        if (batch.texture != white_) {
            // Each texture remembers its filter: set only when it changes.
            const auto known = nearest_.find(batch.texture);
            if (known == nearest_.end() || known->second != batch.nearest) {
                const GLint filter = batch.nearest ? GL_NEAREST : GL_LINEAR;
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
                nearest_[batch.texture] = batch.nearest;
            }
        }
        // With an element buffer bound, the last argument is a byte offset into it: first index 12
        // lies at 12 * 2 = 24.
        glDrawElements(
            GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_SHORT,
            reinterpret_cast<void*>(static_cast<std::size_t>(batch.firstIndex) * sizeof(GLushort)));
        counters_.count(&GlStats::drawCalls);
    }
    // A kept batch leaves uploaded_ set, so the next pass draws from the same buffer contents
    // without sending them again.
    if (!keep) clear();
}

void GlBatch::releaseSamplers() {
    // The draw below reads three vertices, so the buffer must have storage for them. It sets no
    // attribute pointers and relies on those left by draw().
    if (!vertexBuffer_ || vertexCapacity_ < 3 * sizeof(Vertex)) return;  // nothing drawn yet
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return;
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    // An empty scissor box discards every pixel, while the draw call still goes to the driver with
    // the white texture bound.
    glScissor(0, 0, 0, 0);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, white_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The box is put back even if the test was off, so a caller that enables it later finds its
    // own values.
    glScissor(box[0], box[1], box[2], box[3]);
    if (!scissor) glDisable(GL_SCISSOR_TEST);
}

void GlBatch::clear() {
    vertices_.clear();
    batches_.clear();
    quadKeys_.clear();
    uploaded_ = false;
}

// Has to run while the batch is still filled: before a draw() that empties it, or after one told
// to keep it.
void GlBatch::rememberShown() {
    shownVertices_ = vertices_;
    shownBatches_ = batches_;
    shownQuadKeys_ = quadKeys_;
}

void GlBatch::forgetShown() {
    shownVertices_.clear();
    shownBatches_.clear();
    shownQuadKeys_.clear();
}

// Vertex is four floats and four bytes with no padding between them, so comparing raw bytes is
// sound. Equal values with different bits, such as 0 and -0, count as a change and cost only a
// redraw.
bool GlBatch::sameQuad(std::size_t q, std::size_t shown) const {
    const QuadKey& a = quadKeys_[q];
    const QuadKey& b = shownQuadKeys_[shown];
    return a.texture == b.texture && a.blend == b.blend && a.nearest == b.nearest && a.plain == b.plain &&
           std::memcmp(&vertices_[q * 4], &shownVertices_[shown * 4], 4 * sizeof(Vertex)) == 0;
}

GlBatch::Damage GlBatch::damageSinceShown() const {
    Damage damage;
    const auto cover = [&](const std::vector<Vertex>& vertices, std::size_t from, std::size_t to,
                           Damage::Box* box) {
        // Corners at x = 10.5 and 20 give x0 = 10 - 1 = 9 and x1 = 20 + 1 = 21.
        for (std::size_t i = from * 4; i < to * 4; ++i) {
            box->x0 = std::min(box->x0, static_cast<int>(std::floor(vertices[i].x)) - 1);
            box->y0 = std::min(box->y0, static_cast<int>(std::floor(vertices[i].y)) - 1);
            box->x1 = std::max(box->x1, static_cast<int>(std::ceil(vertices[i].x)) + 1);
            box->y1 = std::max(box->y1, static_cast<int>(std::ceil(vertices[i].y)) + 1);
        }
    };
    forEachChange(
        quadKeys_.size(), shownQuadKeys_.size(),
        [this](std::size_t i, std::size_t j) { return sameQuad(i, j); },
        [&](FrameOf frame, std::size_t from, std::size_t to) {
            // The box starts inside out, so the first vertex sets all four sides; with no vertices
            // it stays so, and add() drops it.
            Damage::Box box;
            cover(frame == FrameOf::Now ? vertices_ : shownVertices_, from, to, &box);
            damage.add(box);
        });
    return damage;
}

void GlBatch::Damage::add(const Box& box) {
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
    Box grown = box;
    // Boxes that touch become one, so no pixel is drawn twice.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < count; ++i) {
            const Box& b = boxes[i];
            // Strict comparisons let boxes that only share an edge merge: 0 to 10 and 10 to 20
            // become 0 to 20.
            if (b.x0 > grown.x1 || grown.x0 > b.x1 || b.y0 > grown.y1 || grown.y0 > b.y1) continue;
            grown = {std::min(b.x0, grown.x0), std::min(b.y0, grown.y0), std::max(b.x1, grown.x1),
                     std::max(b.y1, grown.y1)};
            // The last box fills the gap, as order does not matter. b refers to this slot, so
            // grown has to be worked out first.
            boxes[i] = boxes[--count];
            merged = true;
            break;
        }
    }
    if (count == kMaxBoxes) {
        // Too many apart: one box around them all.
        for (std::size_t i = 0; i < count; ++i)
            grown = {std::min(boxes[i].x0, grown.x0), std::min(boxes[i].y0, grown.y0),
                     std::max(boxes[i].x1, grown.x1), std::max(boxes[i].y1, grown.y1)};
        count = 0;
    }
    boxes[count++] = grown;
}

// A plain sum counts no pixel twice, since add() keeps the boxes apart. Boxes of 10 x 10 and 20 x
// 5 give 200.
long GlBatch::Damage::area() const {
    long sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += static_cast<long>(boxes[i].x1 - boxes[i].x0) * (boxes[i].y1 - boxes[i].y0);
    return sum;
}

// Sizes and runs are compared first, being cheaper than the vertices. Two empty batches are the
// same, and the empty test keeps memcmp from being given null pointers.
bool GlBatch::sameAsShown() const {
    if (vertices_.size() != shownVertices_.size() || batches_.size() != shownBatches_.size()) return false;
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const Run& x = batches_[i];
        const Run& y = shownBatches_[i];
        if (x.texture != y.texture || x.blend != y.blend || x.nearest != y.nearest || x.plain != y.plain ||
            x.firstIndex != y.firstIndex || x.indexCount != y.indexCount)
            return false;
    }
    return vertices_.empty() ||
           std::memcmp(vertices_.data(), shownVertices_.data(), vertices_.size() * sizeof(Vertex)) == 0;
}

}  // namespace stage
