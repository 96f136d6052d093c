// SpriteFrame: a rectangle of a texture (pixels, top-left origin, as in the file).
//
//     auto frame = SpriteFrame::create(director.textureCache(), "tunnel1.png", Rect(0, 0, 864, 157));
//     earth->setDisplayFrame(frame);
#pragma once

#include <string>

#include "stage/core/Ref.hpp"
#include "stage/math/Rect.hpp"
#include "stage/resources/Texture.hpp"

namespace stage {

class TextureCache;

class SpriteFrame : public Object {
  public:
    // A rectangle of an image file, loaded through the texture cache.
    static SpriteFrame* create(TextureCache& textures, const std::string& file, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);

    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    [[nodiscard]] const Rect& getRect() const { return rect_; }
    [[nodiscard]] Size getSize() const { return rect_.size; }

    bool init(Texture* texture, const Rect& rect) {
        texture_ = texture;
        rect_ = rect;
        return texture != nullptr;
    }

  private:
    Ref<Texture> texture_;
    Rect rect_;
};

}  // namespace stage
