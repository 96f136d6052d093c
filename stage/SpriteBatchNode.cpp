/*
 * Builds a node whose texture comes from the Director's texture cache by file name, whatever
 * capacity is passed to create.
 */
#include "stage/SpriteBatchNode.hpp"

#include "stage/Director.hpp"
#include "stage/TextureCache.hpp"

namespace stage {

SpriteBatchNode* SpriteBatchNode::create(const std::string& textureFile, unsigned capacity) {
    return makeAutoreleased<SpriteBatchNode>(textureFile, capacity);
}

bool SpriteBatchNode::init(const std::string& textureFile, unsigned) {
    texture_ = Director::shared().textureCache().addImage(textureFile);
    return true;
}

}  // namespace stage
