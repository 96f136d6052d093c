/*
 * Picks the SDL call by the quad's shape: a filled rectangle for upright solid colour, a turned
 * copy for a textured quad with right angles, and a grid of triangles for the rest. All three work
 * from the edges that leave corner 0, u towards corner 1 and v towards corner 3, and so take the
 * quad for a parallelogram. The fill leaves its colour set on the renderer, and the copy leaves
 * its colour and alpha on the texture.
 */
#include "stage/sdl/SdlDirectQuads.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace stage {

namespace {

float unit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

void drawPieces(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FPoint (&p)[4], const QuadUv& uv,
                SDL_Color color, const std::function<void(int)>& drawn) {
    // Small triangles stay clear of the software rasteriser's overflow.
    constexpr float kPiece = 128;
    const float lu = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y),
                lv = std::hypot(p[3].x - p[0].x, p[3].y - p[0].y);
    // An edge of 300 pixels gives ceil(300 / 128) = 3 pieces. The lower bound of 1 keeps the
    // divisions below from dividing by zero; the upper bound of 64 means that edges beyond 8192
    // pixels get pieces longer than 128.
    const int nu = std::clamp(static_cast<int>(std::ceil(lu / kPiece)), 1, 64);
    const int nv = std::clamp(static_cast<int>(std::ceil(lv / kPiece)), 1, 64);
    const SDL_Color c{color.r, color.g, color.b, color.a};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int j = 0; j <= nv; ++j) {
        for (int i = 0; i <= nu; ++i) {
            const float fu = static_cast<float>(i) / static_cast<float>(nu);
            const float fv = static_cast<float>(j) / static_cast<float>(nv);
            const SDL_FPoint at{p[0].x + (p[1].x - p[0].x) * fu + (p[3].x - p[0].x) * fv,
                                p[0].y + (p[1].y - p[0].y) * fu + (p[3].y - p[0].y) * fv};
            // fv grows from the bottom edge to the top, so v goes from v1, the picture's bottom,
            // to v0. The clamp keeps coordinates inside the texture.
            vertices.push_back(
                {at, c, {unit(uv.u0 + (uv.u1 - uv.u0) * fu), unit(uv.v1 + (uv.v0 - uv.v1) * fv)}});
        }
    }
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            // Each row of the grid has nu + 1 points. With nu = 2, the cell at i = 0, j = 1 has a
            // = 3, b = 4, d = 6 and e = 7, and is split along the diagonal from a to e.
            const int a = j * (nu + 1) + i, b = a + 1, d = a + nu + 1, e = d + 1;
            for (int k : {a, b, e, a, e, d}) indices.push_back(k);
        }
    }
    drawn(SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                             indices.data(), static_cast<int>(indices.size())));
}

}  // namespace

void drawQuadDirectly(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FPoint (&p)[4],
                      const QuadUv& uv, SDL_Color color, const std::function<void(int)>& drawn) {
    // u runs along the picture's rows (left to right), v up its columns.
    const float ux = p[1].x - p[0].x, uy = p[1].y - p[0].y, vx = p[3].x - p[0].x, vy = p[3].y - p[0].y;
    const float lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    // A quad without width or height draws nothing, and `drawn` is not called for it. The
    // divisions implied by the tests below need both lengths.
    if (lu < 1e-3f || lv < 1e-3f) return;
    // The dot product over both lengths is the cosine of the corner's angle, so the tolerance lets
    // it stray about 0.06 degrees from a right angle.
    const bool rectangular = std::fabs(ux * vx + uy * vy) <= 1e-3f * lu * lv;
    const bool axisAligned = std::fabs(uy) <= 1e-3f * lu && std::fabs(vx) <= 1e-3f * lv;
    if (!texture) {
        if (!axisAligned) return drawPieces(renderer, nullptr, p, uv, color, drawn);
        // Opposite corners are sorted because a mirrored quad would otherwise give a negative
        // width or height.
        const float x0 = std::min(p[0].x, p[2].x), y0 = std::min(p[0].y, p[2].y);
        const SDL_FRect r{x0, y0, std::max(p[0].x, p[2].x) - x0, std::max(p[0].y, p[2].y) - y0};
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        drawn(SDL_RenderFillRectF(renderer, &r));
        return;
    }
    if (!rectangular) return drawPieces(renderer, texture, p, uv, color, drawn);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // The source rectangle has to run forwards, so reversed coordinates are sorted here and their
    // direction goes into `flip`. In a texture 256 wide, u from 0.5 to 0.25 gives x 64, width 64
    // and a horizontal flip.
    const SDL_Rect src{static_cast<int>(std::lround(std::min(uv.u0, uv.u1) * static_cast<float>(tw))),
                       static_cast<int>(std::lround(std::min(uv.v0, uv.v1) * static_cast<float>(th))),
                       static_cast<int>(std::lround(std::fabs(uv.u1 - uv.u0) * static_cast<float>(tw))),
                       static_cast<int>(std::lround(std::fabs(uv.v1 - uv.v0) * static_cast<float>(th)))};
    int flip = (uv.u0 > uv.u1 ? SDL_FLIP_HORIZONTAL : 0) | (uv.v0 > uv.v1 ? SDL_FLIP_VERTICAL : 0);
    // SDL rotates clockwise on screen; the picture's downward axis must come out as -v,
    // otherwise the quad is mirrored and the copy flips once more.
    double angle = std::atan2(static_cast<double>(uy), static_cast<double>(ux));
    // For an upright quad the angle is 0 and vy is negative, so the sum is -vy > 0 and nothing
    // flips. With vy positive it is negative, and the vertical flip is toggled, cancelling one
    // already set.
    if (std::sin(angle) * vx - std::cos(angle) * vy < 0) flip ^= SDL_FLIP_VERTICAL;
    angle = angle * 180 / M_PI;
    // Rounding noise is dropped so that an upright picture is not turned by a hair.
    if (std::fabs(angle) < 1e-3) angle = 0;
    const float cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
    // This is the quad before turning, centred on the middle of its diagonal. The null centre in
    // the call makes SDL turn it about that same point.
    const SDL_FRect dst{cx - lu / 2, cy - lv / 2, lu, lv};
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    drawn(SDL_RenderCopyExF(renderer, texture, &src, &dst, angle, nullptr,
                            static_cast<SDL_RendererFlip>(flip)));
}

}  // namespace stage
