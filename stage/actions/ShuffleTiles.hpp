// ShuffleTiles: cuts the node's picture into a grid of tiles that slide from their
// places to shuffled places over exactly the action's duration.
//
// On start the node gets a TileGrid (Node::setGrid); sprites draw through it. The
// shuffle comes from a private generator seeded with `seed`, so a seed always gives
// the same picture and the game's own use of the C generator is untouched. The tiles
// stay shuffled after the end.
//
//     cloud->runAction(Sequence::create(ShuffleTiles::create(2, {30, 15}, 16),
//                                       CallFuncND::create(this, &GameScene::gameOver, nullptr)));
#pragma once

#include <vector>

#include "stage/actions/Action.hpp"
#include "stage/core/Ref.hpp"
#include "stage/math/Size.hpp"
#include "stage/scene/TileGrid.hpp"

namespace stage {

class ShuffleTiles : public ActionInterval {
  public:
    // gridSize: columns x rows (at least 1 x 1).
    static ShuffleTiles* create(float duration, Size gridSize, unsigned seed);
    bool init(float duration, Size gridSize, unsigned seed);

    void startWithTarget(Node* target) override;
    void update(float t) override;

    [[nodiscard]] TileGrid* getGrid() const { return grid_.get(); }
    // Where tile i (row * cols + col) ends up: the index of its destination place.
    [[nodiscard]] const std::vector<int>& getDestinations() const { return destinations_; }

  private:
    int cols_ = 1;
    int rows_ = 1;
    unsigned seed_ = 0;
    Size tileSize_;
    Ref<TileGrid> grid_;
    std::vector<int> destinations_;
};

}  // namespace stage
