// LayerColor: a layer filled with one colour, the whole window unless given a size.
// Modal dialogs put a (0, 0, 0, 200) one under their content to dim the screen. It
// registers for no input, so touches go through it to whoever handles them.
//
//     auto dim = LayerColor::create({0, 0, 0, 200});
//     dialog->addChild(dim, 0);
#pragma once

#include "stage/scene/Layer.hpp"

namespace stage {

class LayerColor : public Layer {
  public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);

    bool init(Color4B color);
    bool init(Color4B color, float width, float height);

    // The colour's alpha is the node's opacity.
    [[nodiscard]] Color4B getColor4B() const;
    void setColor4B(Color4B color);

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;
};

}  // namespace stage
