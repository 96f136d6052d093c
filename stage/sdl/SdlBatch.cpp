#include "stage/sdl/SdlBatch.hpp"

#include <algorithm>
#include <cstring>

namespace stage {

void SdlBatch::add(SDL_Texture* texture, const SDL_FPoint (&corners)[4], SDL_Color color,
                   const SDL_FPoint (&uvs)[4]) {
    if (runs_.empty() || runs_.back().texture != texture)
        runs_.push_back({texture, vertices_.size(), indices_.size()});
    const int base = static_cast<int>(vertices_.size() - runs_.back().firstVertex);
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], color, uvs[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

bool SdlBatch::uses(const SDL_Texture* texture) const {
    return std::any_of(runs_.begin(), runs_.end(), [texture](const Run& r) { return r.texture == texture; });
}

void SdlBatch::draw(SDL_Renderer* renderer, const std::function<void(int)>& drawn) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const Run& run = runs_[i];
        const std::size_t vertexEnd = i + 1 < runs_.size() ? runs_[i + 1].firstVertex : vertices_.size();
        const std::size_t indexEnd = i + 1 < runs_.size() ? runs_[i + 1].firstIndex : indices_.size();
        drawn(SDL_RenderGeometry(renderer, run.texture, vertices_.data() + run.firstVertex,
                                 static_cast<int>(vertexEnd - run.firstVertex),
                                 indices_.data() + run.firstIndex,
                                 static_cast<int>(indexEnd - run.firstIndex)));
    }
    clear();
}

void SdlBatch::clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
}

void SdlBatch::rememberShown() {
    shownVertices_ = vertices_;
    shownRuns_ = runs_;
}

void SdlBatch::forgetShown() {
    shownVertices_.clear();
    shownRuns_.clear();
}

bool SdlBatch::sameAsShown() const {
    if (vertices_.size() != shownVertices_.size() || runs_.size() != shownRuns_.size()) return false;
    for (std::size_t i = 0; i < runs_.size(); ++i)
        if (runs_[i].texture != shownRuns_[i].texture || runs_[i].firstVertex != shownRuns_[i].firstVertex)
            return false;
    // Indices follow from the vertex counts: quads only.
    return vertices_.empty() ||
           std::memcmp(vertices_.data(), shownVertices_.data(), vertices_.size() * sizeof(SDL_Vertex)) == 0;
}

}  // namespace stage
