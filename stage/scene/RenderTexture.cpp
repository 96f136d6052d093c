/*
 * Holds an offscreen texture, shows it through a centred child sprite, and hands drawing and
 * saving to the director's renderer. After init(), begin() opens the target, visitNode() draws
 * into it and end() closes it. active_ ties these together: it keeps the renderer's answer, so
 * after a refused begin() the other two do nothing.
 */
#include "stage/scene/RenderTexture.hpp"

#include "stage/core/Log.hpp"
#include "stage/platform/Renderer.hpp"
#include "stage/scene/Director.hpp"

namespace stage {

namespace {
unsigned g_targets = 0;
}

RenderTexture::RenderTexture() {
    setAnchorPoint({0.5f, 0.5f});
}

RenderTexture* RenderTexture::create(int width, int height) {
    return makeAutoreleased<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    const Size size(static_cast<float>(width), static_cast<float>(height));
    // The counter is raised before use, so the first target is named "render-texture#1".
    texture_ = Texture::create("render-texture#" + std::to_string(++g_targets), "", size, false);
    sprite_ = Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(texture_, {0, 0, size.width, size.height}));
    // The picture is stored top row first, like an image file: show it upright.
    sprite_->setPosition({size.width / 2, size.height / 2});
    addChild(sprite_);
    setContentSize(size);
    return true;
}

bool RenderTexture::begin() {
    Renderer* r = Director::shared().renderer();
    active_ = r && r->beginTarget(*this);
    return active_;
}

void RenderTexture::end() {
    if (!active_) return;
    Director::shared().renderer()->endTarget(*this);
    active_ = false;
}

void RenderTexture::visitNode(Node* node) {
    Renderer* r = Director::shared().renderer();
    if (!active_ || !r || !node) return;
    // The parent's world transform is the starting point, so the node lands where it stands in its
    // graph; 255 is passed whatever opacity its ancestors have.
    const Node* parent = node->getParent();
    node->visit(*r, parent ? parent->nodeToWorldTransform() : AffineTransform::identity(), 255);
}

bool RenderTexture::saveToFile(const std::string& path) {
    Renderer* r = Director::shared().renderer();
    if (!r) {
        warn("render texture: no renderer; \"%s\" not saved", path.c_str());
        return false;
    }
    return r->saveTarget(*this, path);
}

}  // namespace stage
