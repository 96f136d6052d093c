/*
 * Loads the batch's texture through the director's texture cache when the node is initialised, and
 * holds a reference to it in texture_.
 */
#include "stage/scene/SpriteBatchNode.hpp"

#include "stage/resources/TextureCache.hpp"
#include "stage/scene/Director.hpp"

namespace stage {

SpriteBatchNode* SpriteBatchNode::create(const std::string& textureFile, unsigned capacity) {
    return makeAutoreleased<SpriteBatchNode>(textureFile, capacity);
}

bool SpriteBatchNode::init(const std::string& textureFile, unsigned) {
    texture_ = Director::shared().textureCache().addImage(textureFile);
    return true;
}

}  // namespace stage
