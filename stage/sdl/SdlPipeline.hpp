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

// Chosen by measurement with Mesa's llvmpipe (bench/frame_ratio.sh, bench/gl_frame_bench,
// bench/startup.sh, bench/idle.sh), frame, start-up and memory together: the frame of
// 60 turned, scaled, faded sprites every renderer is held to first, then start-up and
// the tour's peak. Against one raw SDL_RenderGeometry call on that frame the fixed
// pipeline draws at 1.12, its shaders at 1.14, the software renderer at 11 (it turns
// sprites slowly, 18 ms a frame on all cores); the shaders start 50 ms later and peak
// about 8 MB higher than the fixed pipeline. The software renderer is the lightest on
// the game's own still screens (level 1 in 2.4 ms against 6.4, half the memory):
// SDL_RENDER_DRIVER=software picks it, and SDL falls back to it where GL cannot start.
inline constexpr SdlPipeline kGamePipeline = SdlPipeline::GlFixed;

[[nodiscard]] const char* pipelineName(SdlPipeline pipeline);
[[nodiscard]] std::optional<SdlPipeline> pipelineNamed(const std::string& name);

// SDL's renderer for `window` on `pipeline` (render targets on; vsync where asked and
// the driver has it), the software one when that cannot be had; null and a log line
// when neither can.
[[nodiscard]] SDL_Renderer* createSdlWindowRenderer(SDL_Window* window, SdlPipeline pipeline, bool vsync);

}  // namespace stage
