#include "stage/resources/SpriteFrame.hpp"

#include "stage/resources/TextureCache.hpp"
#include "stage/scene/Director.hpp"

namespace stage {

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    Texture* texture = Director::shared().textureCache().addImage(file);
    // A placeholder texture has no pixels: its frame has size zero too.
    const Rect r = texture->isPlaceholder() ? Rect{} : rect;
    return makeAutoreleased<SpriteFrame>(texture, r);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return makeAutoreleased<SpriteFrame>(texture, rect);
}

}  // namespace stage
