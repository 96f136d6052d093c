/*
 * Draws up a seeded permutation of the tiles at start, then on each update moves every tile the
 * same fraction of the way to its destination. The node and the action share one grid: update only
 * writes offsets into it, and start must have built it first.
 */
#include "stage/actions/ShuffleTiles.hpp"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "stage/scene/Node.hpp"

namespace stage {

namespace {

// A small generator of our own (xorshift32 over a mixed seed): the same sequence on
// every platform and standard library, and no shared state with std::rand.
class TileRandom {
  public:
    explicit TileRandom(unsigned seed) {
        std::uint32_t z = static_cast<std::uint32_t>(seed) + 0x9E3779B9u;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        // Setting the low bit keeps the state from being zero, a value xorshift can never leave.
        state_ = (z ^ (z >> 16)) | 1u;
    }
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // 0 .. n - 1
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

  private:
    std::uint32_t state_;
};

}  // namespace

ShuffleTiles* ShuffleTiles::create(float duration, Size gridSize, unsigned seed) {
    return makeAutoreleased<ShuffleTiles>(duration, gridSize, seed);
}

bool ShuffleTiles::init(float duration, Size gridSize, unsigned seed) {
    // Fractions are cut off, and the minimum of 1 keeps the tile size from being divided by zero.
    cols_ = std::max(1, static_cast<int>(gridSize.width));
    rows_ = std::max(1, static_cast<int>(gridSize.height));
    seed_ = seed;
    return initWithDuration(duration);
}

void ShuffleTiles::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Size size = target->getContentSize();
    tileSize_ = {size.width / static_cast<float>(cols_), size.height / static_cast<float>(rows_)};
    // Fisher-Yates with our generator: a fresh, identical shuffle on every start.
    destinations_.resize(static_cast<std::size_t>(cols_ * rows_));
    // Refilled on each start, because a rerun would otherwise shuffle the previous result again.
    std::iota(destinations_.begin(), destinations_.end(), 0);
    TileRandom random(seed_);
    // Tile i may swap with itself, since i + 1 makes i a possible draw; index 0 has no partner
    // left.
    for (int i = cols_ * rows_ - 1; i > 0; --i)
        std::swap(destinations_[static_cast<std::size_t>(i)],
                  destinations_[static_cast<std::size_t>(random.below(i + 1))]);
    grid_ = Ref<TileGrid>::adopt(new TileGrid(cols_, rows_));
    target->setGrid(grid_.get());
}

void ShuffleTiles::update(float t) {
    // An overshooting ease is cut off here, so tiles don't slide past their places.
    const float p = std::clamp(t, 0.0f, 1.0f);
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col) {
            const int to = destinations_[static_cast<std::size_t>(row * cols_ + col)];
            // In a grid 4 wide, tile 1 (column 1, row 0) bound for place 6 goes to column 2, row
            // 1: one tile width and one tile height away.
            const float dx = static_cast<float>(to % cols_ - col) * tileSize_.width;
            const float dy = static_cast<float>(to / cols_ - row) * tileSize_.height;
            grid_->setOffset(col, row, {dx * p, dy * p});
        }
    }
}

}  // namespace stage
