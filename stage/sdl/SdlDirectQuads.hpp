// drawQuadDirectly: one quad drawn at once through SDL's own calls (a filled rectangle,
// a turned copy, or small triangles where neither fits), for renderers that draw
// geometry slowly or not at all (SDL's software renderer).
#pragma once

#include <SDL.h>

#include <functional>

namespace stage {

// Top-left and bottom-right in texture space, 0..1.
struct QuadUv {
    float u0, v0, u1, v1;
};

// `p`: the corners in pixels (bottom left, bottom right, top right, top left); a null
// texture draws solid colour. `drawn` is called with each SDL call's result.
void drawQuadDirectly(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FPoint (&p)[4],
                      const QuadUv& uv, SDL_Color color, const std::function<void(int)>& drawn);

}  // namespace stage
