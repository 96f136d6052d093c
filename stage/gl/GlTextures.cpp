#include "stage/gl/GlTextures.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "stage/core/Log.hpp"
#include "stage/gl/GlBatch.hpp"
#include "stage/resources/FontMetrics.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/RenderTexture.hpp"

namespace stage {

// GL names freed by textures that die while their renderer lives. They are deleted
// after the next draw, because a batch still waiting to be drawn may use them, or
// as the next frame begins (nothing waits then), before that frame loads any
// picture: a screen switch frees the old screen's sheets before the new one's fill.
struct GlGraveyard {
    std::vector<GLuint> textures;
    std::vector<GLuint> framebuffers;
};

namespace {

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
    // Pictures with some transparency: which parts are opaque.
    std::unique_ptr<GlAlphaMap> alpha;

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

bool allOpaque(const std::uint8_t* rgba, std::size_t bytes) {
    for (std::size_t i = 3; i < bytes; i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

}  // namespace

unsigned makeGlTexture(int width, int height, const std::uint8_t* rgba) {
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

GlTextures::GlTextures(ImageDecoder& images, GlyphRasterizer& glyphs, GlCounters& counters)
    : images_(images), glyphs_(glyphs), counters_(counters), life_(std::make_shared<GlGraveyard>()) {}

GlTextures::~GlTextures() {
    Graveyard& grave = *life_;
    if (!grave.textures.empty())
        glDeleteTextures(static_cast<GLsizei>(grave.textures.size()), grave.textures.data());
    if (!grave.framebuffers.empty())
        glDeleteFramebuffers(static_cast<GLsizei>(grave.framebuffers.size()), grave.framebuffers.data());
    // Textures still held by the core's caches must not free anything after this.
    life_.reset();
}

bool GlTextures::ownedHere(const std::shared_ptr<void>& data) const {
    const std::shared_ptr<BackendTexture> ours = backend<BackendTexture>(data);
    return ours && ours->owner == life_.get() && !ours->life.expired();
}

void GlTextures::buryTexture(unsigned name) {
    if (name) life_->textures.push_back(name);
}

void GlTextures::buryFramebuffer(unsigned name) {
    if (name) life_->framebuffers.push_back(name);
}

void GlTextures::newLife() {
    // What textures and labels keep of the old life is no longer ours, and their dead
    // names never reach glDelete*.
    life_->textures.clear();
    life_->framebuffers.clear();
    life_ = std::make_shared<GlGraveyard>();
}

void GlTextures::freeDead(GlBatch& batch) {
    Graveyard& grave = *life_;
    bool released = false;
    for (const GLuint name : grave.textures) batch.forgetFilter(name);
    if (!grave.textures.empty()) {
        glDeleteTextures(static_cast<GLsizei>(grave.textures.size()), grave.textures.data());
        grave.textures.clear();
        released = true;
    }
    if (!grave.framebuffers.empty()) {
        glDeleteFramebuffers(static_cast<GLsizei>(grave.framebuffers.size()), grave.framebuffers.data());
        grave.framebuffers.clear();
    }
    if (released) batch.releaseSamplers();
}

unsigned GlTextures::image(Texture& texture, int* width, int* height, bool* opaque) {
    std::shared_ptr<BackendTexture> data = backend<BackendTexture>(texture.backendData);
    if (!ownedHere(texture.backendData)) {
        if (texture.getPath().empty()) return 0;
        data = std::make_shared<BackendTexture>();
        data->owner = life_.get();
        data->life = life_;
        counters_.count(&GlStats::imageLoads);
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
                if (noAlpha &&
                    !allOpaque(rgba, static_cast<std::size_t>(w) * static_cast<std::size_t>(rows) * 4)) {
                    // The rows before were all opaque, as the map starts.
                    noAlpha = false;
                    data->alpha = std::make_unique<GlAlphaMap>(w, h);
                }
                if (data->alpha) data->alpha->addRows(firstRow, rows, rgba);
                if (name == 0 && rows == h) {
                    name = makeGlTexture(w, h, rgba);
                    return;
                }
                if (name == 0) name = makeGlTexture(w, h, nullptr);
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
            warn("renderer: cannot load image \"%s\"%s%s", texture.getPath().c_str(), why.empty() ? "" : ": ",
                 why.c_str());
        }
        texture.backendData = data;
    }
    *width = data->width;
    *height = data->height;
    *opaque = data->opaque;
    return data->failed ? 0 : data->texture;
}

GlOpacity GlTextures::opacityWithin(const Texture& texture, const Rect& source) const {
    if (!ownedHere(texture.backendData)) return GlOpacity::Translucent;
    const std::shared_ptr<BackendTexture> data = backend<BackendTexture>(texture.backendData);
    if (data->opaque) return GlOpacity::Everywhere;
    return data->alpha ? data->alpha->opacityWithin(source) : GlOpacity::Translucent;
}

void GlTextures::prefetch(Texture& texture) {
    if (texture.isPlaceholder() || texture.getPath().empty() || ownedHere(texture.backendData)) return;
    if (images_.prefetch(texture.getPath())) fetchedAhead_.add(texture);
}

bool GlTextures::uploadFetchedAhead(bool idle) {
    bool uploaded = false;
    fetchedAhead_.afterPresent(
        idle, [this](Texture& texture) { return ownedHere(texture.backendData); },
        [this](Texture& texture) { return images_.isDecoded(texture.getPath()); },
        [this, &uploaded](Texture& texture) {
            int w = 0, h = 0;
            bool opaque = false;
            image(texture, &w, &h, &opaque);
            uploaded = true;
        });
    return uploaded;
}

unsigned GlTextures::text(const TextRun& run, float scale, int* width, int* height, float* madeFor,
                          Size* box) {
    const float s = scale;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(run.fontSize * s)));
    std::shared_ptr<BackendText> data = backend<BackendText>(run.backendData);
    const bool fresh = ownedHere(run.backendData) && data->revision == run.revision &&
                       data->pixelSize == pixelSize && data->scale == s;
    if (!fresh) {
        data = std::make_shared<BackendText>();
        data->owner = life_.get();
        data->life = life_;
        data->revision = run.revision;
        data->pixelSize = pixelSize;
        data->scale = s;
        const int wrap =
            run.dimensions.width > 0 ? static_cast<int>(std::floor(run.dimensions.width * s)) : 0;
        if (std::optional<PixelImage> picture = glyphs_.rasterize(run, pixelSize, wrap);
            picture && !picture->empty()) {
            data->texture = makeGlTexture(picture->width, picture->height, picture->rgba.data());
            data->width = picture->width;
            data->height = picture->height;
        } else {
            data->failed = true;
        }
        if (run.dimensions.width <= 0 || run.dimensions.height <= 0)
            data->box = Director::shared().fontMetrics().measure(run.text, run.fontPath, run.fontSize);
        counters_.count(&GlStats::textRasterizations);
        run.backendData = data;
    }
    *width = data->width;
    *height = data->height;
    *madeFor = data->scale;
    *box = data->box;
    return data->failed ? 0 : data->texture;
}

unsigned GlTextures::framebufferOf(RenderTexture& target) const {
    Texture* texture = target.getTexture();
    if (!texture || !ownedHere(texture->backendData)) return 0;
    return backend<BackendTexture>(texture->backendData)->framebuffer;
}

unsigned GlTextures::makeTarget(RenderTexture& target) {
    Texture* texture = target.getTexture();
    if (!texture) return 0;
    const int w = target.pixelWidth(), h = target.pixelHeight();
    auto data = std::make_shared<BackendTexture>();
    data->owner = life_.get();
    data->life = life_;
    data->texture = makeGlTexture(w, h, nullptr);
    data->width = w;
    data->height = h;
    glGenFramebuffers(1, &data->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, data->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, data->texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        warn("render texture: cannot create a %dx%d target", w, h);
        return 0;  // data dies here and frees its names
    }
    // A new picture starts transparent.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    texture->backendData = data;
    return data->framebuffer;
}

}  // namespace stage
