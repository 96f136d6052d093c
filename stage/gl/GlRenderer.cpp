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

// GL names freed by textures that die while their renderer lives. They are deleted
// after the next flush, because a batch still waiting to be drawn may use them, or
// as the next frame begins (nothing waits then), before that frame loads any
// picture: a screen switch frees the old screen's sheets before the new one's fill.
struct GlGraveyard {
    std::vector<GLuint> textures;
    std::vector<GLuint> framebuffers;
};

namespace {

bool sameColor(Color4B a, Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

using Graveyard = GlGraveyard;

// What the renderer keeps in Texture::backendData and TextRun::backendData. Another
// renderer in the process (the SDL one) keeps its own data there, so only `owner`,
// first like theirs, is read before the data is known to be ours.
struct BackendTexture {
    const void* owner = nullptr;
    std::weak_ptr<Graveyard> life;
    GLuint texture = 0;
    GLuint framebuffer = 0;  // render textures only
    int width = 0;
    int height = 0;
    bool opaque = false;  // no pixel below full alpha
    bool failed = false;

    BackendTexture() = default;
    BackendTexture(const BackendTexture&) = delete;
    BackendTexture& operator=(const BackendTexture&) = delete;
    ~BackendTexture() {
        // With its renderer gone the context may be too: nothing is freed then.
        if (const std::shared_ptr<Graveyard> grave = life.lock()) {
            if (texture) grave->textures.push_back(texture);
            if (framebuffer) grave->framebuffers.push_back(framebuffer);
        }
    }
};

struct BackendText : BackendTexture {
    std::uint64_t revision = 0;
    int pixelSize = 0;
    float scale = 0;
    Size box;  // the label's own extent, for runs without dimensions
};

template <class T>
std::shared_ptr<T> backend(const std::shared_ptr<void>& data) {
    return std::static_pointer_cast<T>(data);
}

constexpr float kFallbackHeight = 640;
// Indices are 16-bit (plain ES 2 and WebGL 1 have no 32-bit ones): a flush holds at
// most this many quads, and the index buffer is the same for every frame.
constexpr int kMaxQuads = 16384;

const char* const kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec4 uView;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition * uView.xy + uView.zw, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log("gl: a shader does not compile: %s", text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint newTexture(int width, int height, const std::uint8_t* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Pictures of any size: no mipmaps, clamped (all plain ES 2 allows for them).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

bool allOpaque(const std::uint8_t* rgba, std::size_t bytes) {
    for (std::size_t i = 3; i < bytes; i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

}  // namespace

GlRenderer::GlRenderer(ImageDecoder& images, GlyphRasterizer& glyphs)
    : images_(images), glyphs_(glyphs), life_(std::make_shared<GlGraveyard>()) {
    makeGlObjects();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    setOutput(viewport[2], viewport[3]);
}

void GlRenderer::makeGlObjects() {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vs && fs) {
        const GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glBindAttribLocation(program, 0, "aPosition");
        glBindAttribLocation(program, 1, "aUv");
        glBindAttribLocation(program, 2, "aColor");
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok) {
            program_ = program;
        } else {
            char text[512] = {};
            glGetProgramInfoLog(program, sizeof text, nullptr, text);
            log("gl: the shaders do not link: %s", text);
            glDeleteProgram(program);
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program_) return;
    glUseProgram(program_);
    viewLocation_ = glGetUniformLocation(program_, "uView");
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    std::vector<GLushort> quadIndices;
    quadIndices.reserve(static_cast<std::size_t>(kMaxQuads) * 6);
    for (int q = 0; q < kMaxQuads; ++q)
        for (int i : {0, 1, 2, 0, 2, 3}) quadIndices.push_back(static_cast<GLushort>(q * 4 + i));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndices.size() * sizeof(GLushort)),
                 quadIndices.data(), GL_STATIC_DRAW);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = newTexture(1, 1, white);
}

GlRenderer::~GlRenderer() {
    Graveyard& grave = *life_;
    if (white_) grave.textures.push_back(white_);
    if (ownColour_) grave.textures.push_back(ownColour_);
    if (ownFramebuffer_) grave.framebuffers.push_back(ownFramebuffer_);
    if (!grave.textures.empty())
        glDeleteTextures(static_cast<GLsizei>(grave.textures.size()), grave.textures.data());
    if (!grave.framebuffers.empty())
        glDeleteFramebuffers(static_cast<GLsizei>(grave.framebuffers.size()), grave.framebuffers.data());
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (program_) glDeleteProgram(program_);
    // Textures still held by the core's caches must not free anything after this.
    life_.reset();
}

// --- a lost context --------------------------------------------------------------

bool GlRenderer::hasLostContext() const {
    // A new context has made no program yet, so ours is no program there.
    return program_ != 0 && glIsProgram(program_) == GL_FALSE;
}

void GlRenderer::contextLost() {
    // Every name held belongs to the dead context: forgotten, never deleted, for the
    // new context hands out the same numbers for its own objects.
    const bool offscreen = ownFramebuffer_ != 0 && output_.framebuffer == ownFramebuffer_;
    program_ = vertexBuffer_ = indexBuffer_ = white_ = ownFramebuffer_ = ownColour_ = 0;
    viewLocation_ = -1;
    vertexCapacity_ = indexCapacity_ = 0;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    nearest_.clear();
    // Nothing of the old context is on screen any more: the next frame is drawn whole.
    shownValid_ = false;
    clearPending_ = false;
    shownVertices_.clear();
    shownBatches_.clear();
    // A new life: what textures and labels keep of the old one is no longer ours, so
    // each picture is decoded and each label rasterised again when next drawn, and
    // their dead names never reach glDelete*.
    life_->textures.clear();
    life_->framebuffers.clear();
    life_ = std::make_shared<GlGraveyard>();
    makeGlObjects();
    if (offscreen && !setOffscreenOutput(output_.width, output_.height)) return;
    view_ = output_;
}

void GlRenderer::setOutput(int width, int height, unsigned framebuffer) {
    output_ = {framebuffer, width, height, static_cast<float>(height) / kFallbackHeight, false, 0};
    view_ = output_;
}

bool GlRenderer::setOffscreenOutput(int width, int height) {
    if (!isReady()) return false;
    if (!ownFramebuffer_) glGenFramebuffers(1, &ownFramebuffer_);
    if (ownColour_) glDeleteTextures(1, &ownColour_);
    ownColour_ = newTexture(width, height, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, ownFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, ownColour_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log("gl: cannot draw into a %dx%d picture", width, height);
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

void GlRenderer::count(int Stats::*field, int n) {
    frame_.*field += n;
    total_.*field += n;
}

// --- frames ------------------------------------------------------------------------

void GlRenderer::beginFrame(Size designSize) {
    designSize_ = designSize;
    clearPending_ = false;
    skipping_ = onlyCaptured_ && capturePath_.empty();
    if (skipping_ || !isReady()) return;
    frame_ = {};
    freeGraveyard();
    savedViews_.clear();
    savedSkipping_.clear();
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
    bindView(view_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool GlRenderer::sameAsShown() const {
    // Anything uploaded this frame may have taken the GL name of something shown.
    if (!shownValid_ || frame_.imageLoads || frame_.textRasterizations || !capturePath_.empty()) return false;
    const View& a = view_;
    const View& b = shownView_;
    if (a.framebuffer != b.framebuffer || a.width != b.width || a.height != b.height || a.x != b.x ||
        a.y != b.y || a.scale != b.scale || output_.width != shownOutput_[0] ||
        output_.height != shownOutput_[1])
        return false;
    if (!sameColor(band_, shownBand_) || !sameColor(bandBelow_, shownBandBelow_) ||
        bandSplitRows_ != shownBandSplitRows_)
        return false;
    if (vertices_.size() != shownVertices_.size() || batches_.size() != shownBatches_.size()) return false;
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const Batch& x = batches_[i];
        const Batch& y = shownBatches_[i];
        if (x.texture != y.texture || x.blend != y.blend || x.nearest != y.nearest ||
            x.firstIndex != y.firstIndex || x.indexCount != y.indexCount)
            return false;
    }
    return vertices_.empty() ||
           std::memcmp(vertices_.data(), shownVertices_.data(), vertices_.size() * sizeof(Vertex)) == 0;
}

void GlRenderer::endFrame() {
    if (skipping_) {
        skipping_ = false;
        uploadFetchedAhead(/*idle*/ true);
        return;
    }
    if (!isReady()) return;
    if (overlay_) overlay_(*this, designSize_);
    // Everything of the frame is still in the batch unless something flushed it early
    // (a render texture, a very full frame): only then can it be compared whole.
    const bool whole = clearPending_;
    if (whole && skipUnchanged_ && sameAsShown()) {
        vertices_.clear();
        batches_.clear();
        freeGraveyard();
        clearPending_ = false;
        skippedLast_ = true;
        ++total_.skippedFrames;
        lastFrame_ = frame_;
        uploadFetchedAhead(/*idle*/ true);
        return;
    }
    skippedLast_ = false;
    shownValid_ = whole && skipUnchanged_;
    if (shownValid_) {
        shownVertices_ = vertices_;
        shownBatches_ = batches_;
        shownView_ = view_;
        shownOutput_[0] = output_.width;
        shownOutput_[1] = output_.height;
        shownBand_ = band_;
        shownBandBelow_ = bandBelow_;
        shownBandSplitRows_ = bandSplitRows_;
    }
    flush();  // clears the output first, even for a frame with nothing in it
    if (!capturePath_.empty()) {
        const PixelImage pixels = readPixels();
        captureOk_ =
            !pixels.empty() && writePng(capturePath_, pixels.width, pixels.height, pixels.rgba.data());
        capturePath_.clear();
    }
    if (present_) present_();
    lastFrame_ = frame_;
    uploadFetchedAhead(/*idle*/ frame_.imageLoads == 0);
}

PixelImage GlRenderer::readFramebuffer(const View& view) {
    PixelImage image;
    if (view.width <= 0 || view.height <= 0) return image;
    image.width = view.width;
    image.height = view.height;
    const std::size_t row = static_cast<std::size_t>(view.width) * 4;
    image.rgba.resize(row * static_cast<std::size_t>(view.height));
    glBindFramebuffer(GL_FRAMEBUFFER, view.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, view.width, view.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, view_.framebuffer);
    if (glGetError() != GL_NO_ERROR) {
        log("gl: cannot read back a %dx%d picture", view.width, view.height);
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

void GlRenderer::bindView(const View& view) {
    glBindFramebuffer(GL_FRAMEBUFFER, view.framebuffer);
    glViewport(view.x, view.y, view.width, view.height);
    if (view.clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(view.x, view.y, view.width, view.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void GlRenderer::addQuad(unsigned texture, bool opaqueTexture, const Quad& quad, const Uv& uv, Color4B color,
                         int textureWidth, int textureHeight) {
    if (!isReady()) return;
    count(&Stats::quads);
    if (vertices_.size() / 4 >= static_cast<std::size_t>(kMaxQuads)) flush();
    const bool blend = !(opaqueTexture && color.a == 255);
    if (blend) count(&Stats::blendedQuads);
    const float tex[4][2] = {{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}};
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = quad.corners[i] * view_.scale;
    // An upright picture starts on a whole pixel, where SDL's renderer puts it too: one
    // drawn at its own size then maps texel to pixel, sharp, instead of smoothed over
    // half pixels (a centred picture of odd size lands on .5). Turned pictures keep
    // their exact place.
    bool oneToOne = false;
    if (std::fabs(p[1].y - p[0].y) < 1e-3f && std::fabs(p[3].x - p[0].x) < 1e-3f) {
        const Vec2 shift{std::floor(p[0].x + 1e-3f) - p[0].x, std::ceil(p[0].y - 1e-3f) - p[0].y};
        for (Vec2& corner : p) corner = corner + shift;
        // Texel for pixel: the nearest texel is exactly what smoothing would give, for
        // less work per pixel.
        const float texelsX = std::fabs(uv.u1 - uv.u0) * static_cast<float>(textureWidth);
        const float texelsY = std::fabs(uv.v1 - uv.v0) * static_cast<float>(textureHeight);
        oneToOne = textureWidth > 0 && std::fabs(std::fabs(p[1].x - p[0].x) - texelsX) < 0.01f &&
                   std::fabs(std::fabs(p[3].y - p[0].y) - texelsY) < 0.01f;
    }
    const int firstIndex = static_cast<int>(vertices_.size() / 4) * 6;
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().blend != blend ||
        batches_.back().nearest != oneToOne)
        batches_.push_back({texture, blend, oneToOne, firstIndex, 0});
    batches_.back().indexCount += 6;
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({p[i].x, p[i].y, tex[i][0], tex[i][1], color.r, color.g, color.b, color.a});
}

void GlRenderer::flush() {
    if (clearPending_ && savedViews_.empty()) clearOutput();
    if (!batches_.empty()) {
        glUseProgram(program_);
        const float w = static_cast<float>(std::max(1, view_.width));
        const float h = static_cast<float>(std::max(1, view_.height));
        // y up in design space; a render texture stores its top row first.
        const float flip = view_.topRowFirst ? -1.0f : 1.0f;
        glUniform4f(viewLocation_, 2 / w, flip * 2 / h, -1, -flip);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        const std::size_t bytes = vertices_.size() * sizeof(Vertex);
        if (bytes > vertexCapacity_) {
            vertexCapacity_ = std::max(bytes, vertexCapacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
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
        bool blending = false;
        glDisable(GL_BLEND);
        for (const Batch& batch : batches_) {
            if (batch.blend != blending) {
                blending = batch.blend;
                if (blending)
                    glEnable(GL_BLEND);
                else
                    glDisable(GL_BLEND);
            }
            glBindTexture(GL_TEXTURE_2D, batch.texture);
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
            glDrawElements(
                GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_SHORT,
                reinterpret_cast<void*>(static_cast<std::size_t>(batch.firstIndex) * sizeof(GLushort)));
            count(&Stats::drawCalls);
        }
        vertices_.clear();
        batches_.clear();
    }
    freeGraveyard();
}

void GlRenderer::freeGraveyard() {
    Graveyard& grave = *life_;
    for (const GLuint name : grave.textures) nearest_.erase(name);
    if (!grave.textures.empty()) {
        glDeleteTextures(static_cast<GLsizei>(grave.textures.size()), grave.textures.data());
        grave.textures.clear();
    }
    if (!grave.framebuffers.empty()) {
        glDeleteFramebuffers(static_cast<GLsizei>(grave.framebuffers.size()), grave.framebuffers.data());
        grave.framebuffers.clear();
    }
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
    const unsigned t = textureFor(texture, &tw, &th, &opaque);
    if (!t) {
        // A render texture nothing was drawn into is transparent; a broken image is not.
        if (!texture.getPath().empty()) drawChecker(quad, color.a);
        return;
    }
    Uv uv{source.origin.x / static_cast<float>(tw), source.origin.y / static_cast<float>(th),
          source.getMaxX() / static_cast<float>(tw), source.getMaxY() / static_cast<float>(th)};
    if (flipX) std::swap(uv.u0, uv.u1);
    if (flipY) std::swap(uv.v0, uv.v1);
    addQuad(t, opaque, quad, uv, color, tw, th);
}

void GlRenderer::drawSolid(const Quad& quad, Color4B color) {
    if (skipping_) return;
    addQuad(white_, true, quad, {0, 0, 1, 1}, color, 0, 0);
}

void GlRenderer::drawChecker(const Quad& quad, std::uint8_t alpha) {
    forEachCheckerSquare(quad, alpha, [this](const Quad& square, Color4B c) { drawSolid(square, c); });
}

void GlRenderer::drawText(const TextRun& run, const Quad& box, Color4B color) {
    if (skipping_ || run.text.empty()) return;
    int w = 0, h = 0;
    float scale = 1;
    const unsigned t = textFor(run, &w, &h, &scale);
    if (!t) return;
    const bool boxed = run.dimensions.width > 0 && run.dimensions.height > 0;
    const std::shared_ptr<BackendText> data = backend<BackendText>(run.backendData);
    if (const auto p = placeText(run, boxed ? run.dimensions : data->box, w, h, scale, box))
        addQuad(t, false, p->quad, {p->u0, p->v0, p->u1, p->v1}, color, w, h);
}

unsigned GlRenderer::textureFor(Texture& texture, int* width, int* height, bool* opaque) {
    std::shared_ptr<BackendTexture> data = backend<BackendTexture>(texture.backendData);
    const bool mine = data && ownedHere(data->owner) && !data->life.expired();
    if (!mine) {
        if (texture.getPath().empty() || !isReady()) return 0;
        data = std::make_shared<BackendTexture>();
        data->owner = life_.get();
        data->life = life_;
        count(&Stats::imageLoads);
        // Band by band where the file allows: the texture is made first and filled as the
        // rows come, so no whole copy of a large sheet's pixels is ever held beside it.
        GLuint name = 0;
        int w = 0, h = 0;
        bool noAlpha = true;
        const bool loaded = images_.decodeInBands(
            texture.getPath(),
            [&](int pictureWidth, int pictureHeight) {
                w = pictureWidth;
                h = pictureHeight;
                return w > 0 && h > 0;
            },
            [&](int firstRow, int rows, const std::uint8_t* rgba) {
                noAlpha = noAlpha &&
                          allOpaque(rgba, static_cast<std::size_t>(w) * static_cast<std::size_t>(rows) * 4);
                if (name == 0 && rows == h) {
                    name = newTexture(w, h, rgba);
                    return;
                }
                if (name == 0) name = newTexture(w, h, nullptr);
                glBindTexture(GL_TEXTURE_2D, name);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            });
        if (loaded && name != 0) {
            data->texture = name;
            data->width = w;
            data->height = h;
            data->opaque = noAlpha;
        } else {
            if (name != 0) glDeleteTextures(1, &name);
            data->failed = true;
            const std::string why = images_.lastFailure();
            log("renderer: cannot load image \"%s\"%s%s", texture.getPath().c_str(), why.empty() ? "" : ": ",
                why.c_str());
        }
        texture.backendData = data;
    }
    *width = data->width;
    *height = data->height;
    *opaque = data->opaque;
    return data->failed ? 0 : data->texture;
}

void GlRenderer::prefetch(Texture& texture) {
    if (texture.isPlaceholder() || texture.getPath().empty() || !isReady()) return;
    const std::shared_ptr<BackendTexture> data = backend<BackendTexture>(texture.backendData);
    if (data && ownedHere(data->owner) && !data->life.expired()) return;
    if (images_.prefetch(texture.getPath())) fetchedAhead_.add(texture);
}

void GlRenderer::uploadFetchedAhead(bool idle) {
    fetchedAhead_.afterPresent(
        idle,
        [this](Texture& texture) {
            const std::shared_ptr<BackendTexture> data = backend<BackendTexture>(texture.backendData);
            return data && ownedHere(data->owner) && !data->life.expired();
        },
        [this](Texture& texture) { return images_.isDecoded(texture.getPath()); },
        [this](Texture& texture) {
            int w = 0, h = 0;
            bool opaque = false;
            textureFor(texture, &w, &h, &opaque);
            // The new texture may have the GL name of one the shown frame drew.
            shownValid_ = false;
        });
}

unsigned GlRenderer::textFor(const TextRun& run, int* width, int* height, float* scale) {
    const float s = view_.scale;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(run.fontSize * s)));
    std::shared_ptr<BackendText> data = backend<BackendText>(run.backendData);
    const bool fresh = data && ownedHere(data->owner) && !data->life.expired() &&
                       data->revision == run.revision && data->pixelSize == pixelSize && data->scale == s;
    if (!fresh) {
        data = std::make_shared<BackendText>();
        data->owner = life_.get();
        data->life = life_;
        data->revision = run.revision;
        data->pixelSize = pixelSize;
        data->scale = s;
        const int wrap =
            run.dimensions.width > 0 ? static_cast<int>(std::floor(run.dimensions.width * s)) : 0;
        if (std::optional<PixelImage> image = glyphs_.rasterize(run, pixelSize, wrap);
            image && !image->empty()) {
            data->texture = newTexture(image->width, image->height, image->rgba.data());
            data->width = image->width;
            data->height = image->height;
        } else {
            data->failed = true;
        }
        if (run.dimensions.width <= 0 || run.dimensions.height <= 0)
            data->box = Director::shared().fontMetrics().measure(run.text, run.fontPath, run.fontSize);
        count(&Stats::textRasterizations);
        run.backendData = data;
    }
    *width = data->width;
    *height = data->height;
    *scale = data->scale;
    return data->failed ? 0 : data->texture;
}

// --- render textures ---------------------------------------------------------------

unsigned GlRenderer::targetFor(RenderTexture& target, bool create) {
    Texture* texture = target.getTexture();
    if (!texture || !isReady()) return 0;
    std::shared_ptr<BackendTexture> data = backend<BackendTexture>(texture->backendData);
    if (data && ownedHere(data->owner) && !data->life.expired()) return data->framebuffer;
    if (!create) return 0;
    const int w = target.pixelWidth(), h = target.pixelHeight();
    flush();
    data = std::make_shared<BackendTexture>();
    data->owner = life_.get();
    data->life = life_;
    data->texture = newTexture(w, h, nullptr);
    data->width = w;
    data->height = h;
    glGenFramebuffers(1, &data->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, data->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, data->texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // A new picture starts transparent.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    bindView(view_);
    if (!complete) {
        log("render texture: cannot create a %dx%d target", w, h);
        return 0;  // data dies here and frees its names
    }
    texture->backendData = data;
    return data->framebuffer;
}

bool GlRenderer::beginTarget(RenderTexture& target) {
    flush();
    const unsigned framebuffer = targetFor(target, true);
    if (!framebuffer) return false;
    savedViews_.push_back(view_);
    savedSkipping_.push_back(skipping_);
    skipping_ = false;
    view_ = {framebuffer, target.pixelWidth(), target.pixelHeight(), 1.0f, true, 0};
    bindView(view_);
    return true;
}

void GlRenderer::endTarget(RenderTexture&) {
    if (savedViews_.empty()) return;
    flush();
    view_ = savedViews_.back();
    savedViews_.pop_back();
    skipping_ = savedSkipping_.back();
    savedSkipping_.pop_back();
    bindView(view_);
}

bool GlRenderer::saveTarget(RenderTexture& target, const std::string& path) {
    flush();
    const unsigned framebuffer = targetFor(target, true);
    if (!framebuffer) {
        log("render texture: no picture to save as \"%s\"", path.c_str());
        return false;
    }
    const PixelImage image =
        readFramebuffer({framebuffer, target.pixelWidth(), target.pixelHeight(), 1, true, 0});
    if (image.empty()) {
        log("render texture: cannot read its pixels for \"%s\"", path.c_str());
        return false;
    }
    return writePng(path, image.width, image.height, image.rgba.data());
}

}  // namespace stage
