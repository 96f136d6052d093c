/*
 * Builds sprites from files or named frames and draws them as textured quads. The static factories
 * that take a picture all go through createWithSpriteFrame() to setDisplayFrame(), which sets the
 * frame and the content size together. draw() relies on that pair: it maps corners measured in the
 * content size through the world transform and takes the source rectangle from the frame.
 */
#include "stage/scene/Sprite.hpp"

#include "stage/core/Log.hpp"
#include "stage/platform/Renderer.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/resources/TextureCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/TileGrid.hpp"

namespace stage {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

bool Sprite::init() {
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setDisplayFrame(frame);
    return true;
}

Sprite* Sprite::create() {
    return makeAutoreleased<Sprite>();
}

// Wraps the whole texture in a frame, so a file sprite is drawn by the same path as a sheet
// sprite.
Sprite* Sprite::create(const std::string& file) {
    Texture* texture = Director::shared().textureCache().addImage(file);
    const Size s = texture->getContentSize();
    Sprite* sprite =
        createWithSpriteFrame(SpriteFrame::createWithTexture(texture, {0, 0, s.width, s.height}));
    sprite->sourceName_ = file;
    return sprite;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Sprite* sprite =
        createWithSpriteFrame(SpriteFrame::create(Director::shared().textureCache(), file, rect));
    sprite->sourceName_ = file;
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = Director::shared().spriteFrameCache().spriteFrameByName(name);
    if (!frame) warn("sprite: no sprite frame named \"%s\"; drawing a placeholder", name.c_str());
    Sprite* sprite = createWithSpriteFrame(frame);
    // The requested name is kept even when no frame was found.
    sprite->sourceName_ = name;
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = makeAutoreleased<Sprite>();
    sprite->setDisplayFrame(frame);
    return sprite;
}

// A null frame is allowed: the size becomes zero and draw() shows the marker.
void Sprite::setDisplayFrame(SpriteFrame* frame) {
    frame_ = frame;
    setContentSize(frame ? frame->getSize() : Size{});
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    const Color3B c = getColor();
    const Color4B color{c.r, c.g, c.b, opacity};
    Texture* texture = frame_ ? frame_->getTexture() : nullptr;
    const Size size = getContentSize();
    // Past this check frame_ is not null, since the texture came from it.
    if (!texture || texture->isPlaceholder() || size.width <= 0 || size.height <= 0) {
        // Something is missing: a small marker at the anchor shows where.
        const Vec2 at = world.apply(getAnchorPointInPoints());
        const float r = 8;
        // The 8 unit reach is added after the world transform, so the marker stays 16 by 16 and
        // upright however the node is scaled or rotated.
        renderer.drawSolid(
            {{{at.x - r, at.y - r}, {at.x + r, at.y - r}, {at.x + r, at.y + r}, {at.x - r, at.y + r}}},
            {255, 0, 255, opacity});
        return;
    }
    const Rect& src = frame_->getRect();
    const TileGrid* grid = getGrid();
    if (!grid) {
        const Quad quad{{world.apply({0, 0}), world.apply({size.width, 0}),
                         world.apply({size.width, size.height}), world.apply({0, size.height})}};
        renderer.drawTexture(*texture, src, quad, color, flipX_, flipY_);
        return;
    }
    // Tile-shuffled: each tile of the picture drawn at its displaced place.
    const float tw = size.width / static_cast<float>(grid->cols());
    // Tiles split the content size evenly: 100 by 80 with 5 columns and 4 rows gives tiles of 20
    // by 20. The same size cuts the source rectangle, so the content size has to match the
    // frame's.
    const float th = size.height / static_cast<float>(grid->rows());
    for (int row = 0; row < grid->rows(); ++row) {
        for (int col = 0; col < grid->cols(); ++col) {
            const float x0 = static_cast<float>(col) * tw, y0 = static_cast<float>(row) * th;
            // The offset moves only where the tile is drawn, not which part of the picture it
            // shows, and it is applied before the world transform.
            const Vec2 o = grid->offset(col, row);
            const Quad quad{{world.apply({x0 + o.x, y0 + o.y}), world.apply({x0 + tw + o.x, y0 + o.y}),
                             world.apply({x0 + tw + o.x, y0 + th + o.y}),
                             world.apply({x0 + o.x, y0 + th + o.y})}};
            // Source rows count from the top of the image.
            const int srcCol = flipX_ ? grid->cols() - 1 - col : col;
            // Row 0 is the bottom of the node but the last row of the source: with origin y 10,
            // height 80 and tile height 20, row 0 reads from y 70 and row 3 from y 10. Under
            // flipX_ the columns swap too, so in a grid of 4 column 0 takes source column 3, and
            // the flag passed to drawTexture goes with each tile.
            const Rect tile(src.origin.x + static_cast<float>(srcCol) * tw,
                            src.origin.y + src.size.height - y0 - th, tw, th);
            renderer.drawTexture(*texture, tile, quad, color, flipX_, flipY_);
        }
    }
}

}  // namespace stage
