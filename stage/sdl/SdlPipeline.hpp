// SdlPipeline: which of SDL's own renderers draws a window for SdlRenderer. The game
// draws with kGamePipeline (see its note for why); SDL_RENDER_DRIVER and
// SDL_RENDER_OPENGL_SHADERS in the environment still choose another, as SDL reads them
// over the game's defaults.
//
//     SDL_Renderer* r = createSdlWindowRenderer(window, kGamePipeline, /*vsync*/ true);
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace stage {

enum class SdlPipeline {
    GlFixed,    // SDL's OpenGL renderer through the fixed pipeline
    GlShaders,  // SDL's OpenGL renderer with its own shader programs
    Gles2,      // SDL's OpenGL ES 2 renderer
    Software,   // SDL's software renderer into the window's own pixels, no GL at all
};

// On Mesa's llvmpipe the software renderer into the window's pixels drew level 1
// faster than every GL pipeline, starts sooner and holds ~30 MB less; where only part
// of a frame changes it redraws and sends to the window only those boxes, which keeps a
// still title screen near nothing. It turns sprites slower than GL does, which counts
// only in frames full of turning sprites (the game has none).
inline constexpr SdlPipeline kGamePipeline = SdlPipeline::Software;

[[nodiscard]] const char* pipelineName(SdlPipeline pipeline);
[[nodiscard]] std::optional<SdlPipeline> pipelineNamed(const std::string& name);

// SDL's renderer for `window` on `pipeline` (render targets on; vsync where asked and
// the driver has it), the software one when that cannot be had; null and a log line
// when neither can.
[[nodiscard]] SDL_Renderer* createSdlWindowRenderer(SDL_Window* window, SdlPipeline pipeline, bool vsync);

}  // namespace stage
