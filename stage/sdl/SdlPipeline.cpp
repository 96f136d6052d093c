#include "stage/sdl/SdlPipeline.hpp"

#include "stage/core/Log.hpp"

namespace stage {

namespace {

struct PipelineEntry {
    SdlPipeline pipeline;
    const char* name;
    const char* driver;   // SDL's name for the renderer
    const char* shaders;  // SDL_RENDER_OPENGL_SHADERS, where it matters
};

constexpr PipelineEntry kPipelines[] = {
    {SdlPipeline::GlFixed, "gl-fixed", "opengl", "0"},
    {SdlPipeline::GlShaders, "gl-shaders", "opengl", "1"},
    {SdlPipeline::Gles2, "gles2", "opengles2", "1"},
    {SdlPipeline::Software, "software", "software", "1"},
};

const PipelineEntry& entry(SdlPipeline pipeline) {
    for (const PipelineEntry& e : kPipelines)
        if (e.pipeline == pipeline) return e;
    return kPipelines[0];
}

}  // namespace

const char* pipelineName(SdlPipeline pipeline) {
    return entry(pipeline).name;
}

std::optional<SdlPipeline> pipelineNamed(const std::string& name) {
    for (const PipelineEntry& e : kPipelines)
        if (name == e.name) return e.pipeline;
    return std::nullopt;
}

SDL_Renderer* createSdlWindowRenderer(SDL_Window* window, SdlPipeline pipeline, bool vsync) {
    const PipelineEntry& e = entry(pipeline);
    // Default priority: the environment's choice, when there is one, wins.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, e.driver, SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_OPENGL_SHADERS, e.shaders, SDL_HINT_DEFAULT);
    // The window's pixels stay in memory and go to the window as they are, rather than
    // through a GL texture of SDL's own (which would bring the GL rasteriser back).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = chosen && SDL_strcasecmp(chosen, "software") == 0;
    // SDL's software renderer has no vsync of its own; the loop paces itself.
    const Uint32 flags = SDL_RENDERER_TARGETTEXTURE |
                         (vsync && !software ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) {
        warn("renderer: no %s renderer (%s); drawing in software", chosen ? chosen : e.driver,
             SDL_GetError());
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!r) warn("renderer: cannot create a renderer: %s", SDL_GetError());
    // Later windows choose again.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_OPENGL_SHADERS);
    return r;
}

}  // namespace stage
