/*
 * Fills a layer's rectangle with one colour, the window's size unless a size is given. The colour
 * is split over the node's colour and opacity, and getColor4B joins them again.
 */
#include "stage/scene/LayerColor.hpp"

#include "stage/platform/Renderer.hpp"
#include "stage/scene/Director.hpp"

namespace stage {

LayerColor* LayerColor::create(Color4B color) {
    return makeAutoreleased<LayerColor>(color);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return makeAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init(Color4B color) {
    const Size win = Director::shared().getWinSize();
    return init(color, win.width, win.height);
}

bool LayerColor::init(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    // Has to follow Layer::init, which sets the window's size and would overwrite this one.
    setContentSize({width, height});
    setColor4B(color);
    return true;
}

Color4B LayerColor::getColor4B() const {
    const Color3B c = getColor();
    return {c.r, c.g, c.b, getOpacity()};
}

void LayerColor::setColor4B(Color4B color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    const Size s = getContentSize();
    const Quad quad{{world.apply({0, 0}), world.apply({s.width, 0}), world.apply({s.width, s.height}),
                     world.apply({0, s.height})}};
    const Color3B c = getColor();
    // Alpha is the opacity passed in, not the layer's own getOpacity(), so the caller decides how
    // far the fill shows through.
    renderer.drawSolid(quad, {c.r, c.g, c.b, opacity});
}

}  // namespace stage
