// TileGrid: a node's picture cut into cols x rows tiles, each drawn displaced by its
// offset (design units, in the node's space). Set on a node by the tile-shuffle
// action; sprites honour it when they draw.
#pragma once

#include <vector>

#include "stage/core/Object.hpp"
#include "stage/math/Vec2.hpp"

namespace stage {

class TileGrid : public Object {
  public:
    TileGrid(int cols, int rows)
        : cols_(cols), rows_(rows), offsets_(static_cast<std::size_t>(cols * rows)) {}

    [[nodiscard]] int cols() const { return cols_; }
    [[nodiscard]] int rows() const { return rows_; }
    [[nodiscard]] Vec2 offset(int col, int row) const {
        return offsets_[static_cast<std::size_t>(row * cols_ + col)];
    }
    void setOffset(int col, int row, Vec2 o) { offsets_[static_cast<std::size_t>(row * cols_ + col)] = o; }

  private:
    int cols_;
    int rows_;
    std::vector<Vec2> offsets_;
};

}  // namespace stage
