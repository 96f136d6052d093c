/*
 * Ties a window, an OpenGL ES 2 context and the renderer drawing in it into one object.
 * requestEs2Attributes() belongs before the window is created, since SDL reads the attributes
 * then. After create(), activate() makes the context current and brings the renderer's size up to
 * date, so it comes before drawing.
 */
#include "stage/sdl/SdlGlOutput.hpp"

#include "stage/core/Log.hpp"

namespace stage {

void SdlGlOutput::requestEs2Attributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<SdlGlOutput> SdlGlOutput::create(SDL_Window* window, bool vsync) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        warn("gl: no OpenGL ES 2 context: %s", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    std::unique_ptr<SdlGlOutput> out(new SdlGlOutput(window, context));
    // Dropping `out` here runs the destructor, which also deletes the context.
    if (!out->renderer_->isReady()) return nullptr;
    out->activate();
    return out;
}

SdlGlOutput::SdlGlOutput(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {
    // SDL leaves a newly created context current, so the renderer is built inside it.
    renderer_ = std::make_unique<GlRenderer>(images_, glyphs_);
    renderer_->setPresent([this] { SDL_GL_SwapWindow(window_); });
    boxes_ = GlxBoxPresenter::find(window_);
    if (boxes_)
        renderer_->setPresentBoxes([this](const GlRenderer::PresentBox* boxes, std::size_t count) {
            const Size size = renderer_->outputSize();
            // On a size mismatch nothing has been shown yet, and false tells the renderer so. The
            // boxes are passed on as they are, without turning y over.
            if (!boxes_->sized(static_cast<int>(size.width), static_cast<int>(size.height))) return false;
            for (std::size_t i = 0; i < count; ++i)
                boxes_->present(boxes[i].x, boxes[i].y, boxes[i].width, boxes[i].height);
            return true;
        });
}

SdlGlOutput::~SdlGlOutput() {
    // The renderer frees its GL objects in its own context.
    SDL_GL_MakeCurrent(window_, context_);
    // The renderer has to go before the context is deleted, while its objects can still be freed.
    renderer_.reset();
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
}

void SdlGlOutput::activate() {
    if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // The renderer is told only of a real change, so calling this for every frame costs little.
    if (w != static_cast<int>(renderer_->outputSize().width) ||
        h != static_cast<int>(renderer_->outputSize().height))
        renderer_->setOutput(w, h);
}

// Asks the window itself, so after a resize this can differ from the renderer's size until the
// next activate().
Size SdlGlOutput::outputSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string SdlGlOutput::rendererName() const {
    return renderer_->glRendererName();
}

}  // namespace stage
