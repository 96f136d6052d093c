/*
 * Quads go into one vertex list and one index list, and a list of runs slices both: a run ends
 * where the next one starts, or at the end of the list. Runs are drawn in the order they were
 * added, so later quads cover earlier ones. A second copy of the vertices and runs stands for the
 * frame on screen, and the comparisons hold the new frame against it. rememberShown() therefore
 * has to be called while the batch still holds the frame, before clear() or after a draw() told to
 * keep it.
 */
#include "stage/sdl/SdlBatch.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "stage/platform/FrameChanges.hpp"

namespace stage {

void SdlBatch::add(SDL_Texture* texture, const SDL_FPoint (&corners)[4], SDL_Color color,
                   const SDL_FPoint (&uvs)[4]) {
    // Only the last run is looked at, so textures A, B, A make three runs: joining the two A runs
    // would change what covers what.
    if (runs_.empty() || runs_.back().texture != texture)
        runs_.push_back({texture, vertices_.size(), indices_.size()});
    // Indices count from the run's own first vertex because draw() passes SDL a pointer to that
    // vertex. For a run that starts at vertex 8 and already holds one quad, base is 12 - 8 = 4 and
    // the new indices are 4, 5, 6, 4, 6, 7.
    const int base = static_cast<int>(vertices_.size() - runs_.back().firstVertex);
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], color, uvs[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

bool SdlBatch::uses(const SDL_Texture* texture) const {
    return std::any_of(runs_.begin(), runs_.end(), [texture](const Run& r) { return r.texture == texture; });
}

void SdlBatch::draw(SDL_Renderer* renderer, const std::function<void(int)>& drawn, bool keep) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const Run& run = runs_[i];
        const std::size_t vertexEnd = i + 1 < runs_.size() ? runs_[i + 1].firstVertex : vertices_.size();
        const std::size_t indexEnd = i + 1 < runs_.size() ? runs_[i + 1].firstIndex : indices_.size();
        drawn(SDL_RenderGeometry(renderer, run.texture, vertices_.data() + run.firstVertex,
                                 static_cast<int>(vertexEnd - run.firstVertex),
                                 indices_.data() + run.firstIndex,
                                 static_cast<int>(indexEnd - run.firstIndex)));
    }
    if (!keep) clear();
}

// The vertex pointer handed to the callback points into the batch itself, so it must not be kept
// past the next add() or clear().
void SdlBatch::forEachQuad(const std::function<void(SDL_Texture*, const SDL_Vertex*)>& quad) const {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const std::size_t end = i + 1 < runs_.size() ? runs_[i + 1].firstVertex : vertices_.size();
        for (std::size_t v = runs_[i].firstVertex; v < end; v += 4) quad(runs_[i].texture, &vertices_[v]);
    }
}

// The shown copy stays, so the next frame can still be compared after this one is emptied.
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

// The cheap comparisons of counts and runs come first, then the vertices byte by byte. Equal quads
// in another order count as a change, since order decides what is on top.
bool SdlBatch::sameAsShown() const {
    if (vertices_.size() != shownVertices_.size() || runs_.size() != shownRuns_.size()) return false;
    for (std::size_t i = 0; i < runs_.size(); ++i)
        if (runs_[i].texture != shownRuns_[i].texture || runs_[i].firstVertex != shownRuns_[i].firstVertex)
            return false;
    // Indices follow from the vertex counts: quads only.
    return vertices_.empty() ||
           std::memcmp(vertices_.data(), shownVertices_.data(), vertices_.size() * sizeof(SDL_Vertex)) == 0;
}

namespace {

// Boxes that only share an edge do not overlap: with x 0 and width 10, a neighbour starting at x
// 10 stays separate.
bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The pixels a quad may touch, a pixel wider on each side for smooth sampling's edge.
SDL_Rect coverOf(const SDL_Vertex* v) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    // Corners from x 10.2 to 20.5 give a left edge of 10 - 1 = 9 and a right edge of 21 + 1 = 22,
    // so a width of 13.
    const int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
    return {l, t, static_cast<int>(std::ceil(x1)) + 1 - l, static_cast<int>(std::ceil(y1)) + 1 - t};
}

}  // namespace

// Dividing a vertex index by 4 gives its quad, which holds because add() appends exactly four
// vertices at a time.
std::vector<const SDL_Texture*> SdlBatch::quadTextures(const std::vector<Run>& runs, std::size_t vertices) {
    std::vector<const SDL_Texture*> each(vertices / 4);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::size_t end = r + 1 < runs.size() ? runs[r + 1].firstVertex : vertices;
        for (std::size_t v = runs[r].firstVertex; v < end; v += 4) each[v / 4] = runs[r].texture;
    }
    return each;
}

bool SdlBatch::damageSinceShown(std::vector<SDL_Rect>* boxes) const {
    boxes->clear();
    const std::vector<const SDL_Texture*> now = quadTextures(runs_, vertices_.size());
    const std::vector<const SDL_Texture*> shown = quadTextures(shownRuns_, shownVertices_.size());
    // Both indices count quads, i in the new frame and j in the shown one. The texture is compared
    // separately because the vertices do not carry it.
    const auto same = [&](std::size_t i, std::size_t j) {
        return now[i] == shown[j] &&
               std::memcmp(&vertices_[4 * i], &shownVertices_[4 * j], 4 * sizeof(SDL_Vertex)) == 0;
    };
    constexpr std::size_t kMostBoxes = 16;
    const auto add = [boxes](SDL_Rect box) {
        // Joined with every box it meets, and those with the next, until none meet.
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t b = 0; b < boxes->size() && !grew; ++b)
                if (overlap(box, (*boxes)[b])) {
                    // The grown box may now meet one that was already passed over, so the search
                    // starts again from the first. Each round removes a box from the list, so it
                    // ends.
                    box = joined(box, (*boxes)[b]);
                    boxes->erase(boxes->begin() + static_cast<std::ptrdiff_t>(b));
                    grew = true;
                }
        }
        boxes->push_back(box);
        // Past 16 boxes the whole list becomes one box around them all, which may take in
        // unchanged pixels but never leaves out a changed one. Later boxes are then added to that
        // single one.
        if (boxes->size() > kMostBoxes) {
            for (const SDL_Rect& b : *boxes) box = joined(box, b);
            boxes->assign(1, box);
        }
    };
    forEachChange(now.size(), shown.size(), same, [&](FrameOf frame, std::size_t from, std::size_t to) {
        // The range counts quads of the frame it is reported for, so the vertices have to come
        // from that same frame.
        const std::vector<SDL_Vertex>& vertices = frame == FrameOf::Now ? vertices_ : shownVertices_;
        for (std::size_t q = from; q < to; ++q) add(coverOf(&vertices[4 * q]));
    });
    return true;
}

}  // namespace stage
