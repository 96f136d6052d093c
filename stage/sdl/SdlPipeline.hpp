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

// Chosen by measurement on two cores with Mesa's llvmpipe (bench/gl_frame_bench,
// bench/startup.sh, bench/idle.sh): the lowest frame of the game's own screens (level
// 1), provided start-up and the tour's peak are no worse. The software renderer drew
// level 1 in 2.4 ms where the GL pipelines took 5.5 to 13 ms, started 15 ms sooner,
// peaked at half the memory (73 MB against 149 to 157) and keeps a still title screen
// at 3 % of a core (4 to 8 % on GL). It turns sprites slowly: a frame of 60 turning
// sprites costs it 21 ms against 7 to 14 on GL; no screen of the game turns many.
inline constexpr SdlPipeline kGamePipeline = SdlPipeline::Software;

[[nodiscard]] const char* pipelineName(SdlPipeline pipeline);
[[nodiscard]] std::optional<SdlPipeline> pipelineNamed(const std::string& name);

// SDL's renderer for `window` on `pipeline` (render targets on; vsync where asked and
// the driver has it), the software one when that cannot be had; null and a log line
// when neither can.
[[nodiscard]] SDL_Renderer* createSdlWindowRenderer(SDL_Window* window, SdlPipeline pipeline, bool vsync);

}  // namespace stage
