#include "stage/resources/SpriteFrame.hpp"

#include "stage/resources/TextureCache.hpp"

namespace stage {

SpriteFrame* SpriteFrame::create(TextureCache& textures, const std::string& file, const Rect& rect) {
    Texture* texture = textures.addImage(file);
    // A placeholder texture has no pixels: its frame has size zero too.
    const Rect r = texture->isPlaceholder() ? Rect{} : rect;
    return makeAutoreleased<SpriteFrame>(texture, r);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return makeAutoreleased<SpriteFrame>(texture, rect);
}

}  // namespace stage
