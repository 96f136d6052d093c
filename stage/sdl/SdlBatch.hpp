// SdlBatch: the quads of SDL's renderer, held until they are drawn, one
// SDL_RenderGeometry call for each run of one texture. Held whole, a frame can be
// compared with the one on screen before any of it reaches SDL: a repeat of it is
// neither drawn nor presented.
//
//     batch.add(texture, corners, colour, uvs);
//     batch.draw(renderer, [&](int result) { ... });  // each call's result; then empty
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

namespace stage {

class SdlBatch {
  public:
    // A quad: corners in pixels (bottom left, bottom right, top right, top left) and
    // their texture coordinates; a null texture draws solid colour.
    void add(SDL_Texture* texture, const SDL_FPoint (&corners)[4], SDL_Color color,
             const SDL_FPoint (&uvs)[4]);
    [[nodiscard]] bool empty() const { return runs_.empty(); }
    // Whether any held quad draws with `texture` (which is about to go).
    [[nodiscard]] bool uses(const SDL_Texture* texture) const;
    // Draws everything held, in order, calling `drawn` with each call's result, and
    // empties the batch unless asked to keep it (to draw it again under another clip).
    void draw(SDL_Renderer* renderer, const std::function<void(int)>& drawn, bool keep = false);
    void clear();
    // Each held quad in order: its texture (null: solid) and its four vertices.
    void forEachQuad(const std::function<void(SDL_Texture*, const SDL_Vertex*)>& quad) const;

    // What the batch holds now is on screen (the next frame compares with it).
    void rememberShown();
    void forgetShown();
    [[nodiscard]] bool sameAsShown() const;
    // Pixel boxes around the quads that differ from the shown frame's, where they were
    // and where they are (overlapping boxes joined), a quad drawn in one frame only
    // where it is drawn. True: the walk needs nothing it cannot compare.
    [[nodiscard]] bool damageSinceShown(std::vector<SDL_Rect>* boxes) const;

  private:
    struct Run {
        SDL_Texture* texture = nullptr;
        std::size_t firstVertex = 0;
        std::size_t firstIndex = 0;
    };
    // Each quad's texture, from the runs.
    static std::vector<const SDL_Texture*> quadTextures(const std::vector<Run>& runs, std::size_t vertices);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;  // counted from their run's first vertex
    std::vector<Run> runs_;
    std::vector<SDL_Vertex> shownVertices_;
    std::vector<Run> shownRuns_;
};

}  // namespace stage
