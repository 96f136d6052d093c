// SpriteBatchNode: a plain container for sprites that share a texture. It loads
// its texture (so the sheet's picture is in memory) but does not require its
// children to use it: a child drawn from another texture is drawn all the same.
// Renderers batch consecutive quads of one texture anyway.
//
//     auto batch = SpriteBatchNode::create("game_resoure.png", 29);
//     batch->addChild(Sprite::createWithSpriteFrameName("background.png"));
#pragma once

#include <string>

#include "stage/resources/Texture.hpp"
#include "stage/scene/Node.hpp"

namespace stage {

class SpriteBatchNode : public Node {
  public:
    static SpriteBatchNode* create(const std::string& textureFile, unsigned capacity = 29);
    bool init(const std::string& textureFile, unsigned capacity);
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }

  private:
    Ref<Texture> texture_;
};

}  // namespace stage
