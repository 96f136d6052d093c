// RenderTexture: an offscreen picture that nodes can be drawn into, then shown
// through its sprite or saved as a PNG file.
//
//     auto rt = RenderTexture::create(int(win.width), int(win.height));
//     rt->begin();
//     rt->visitNode(Director::shared().getRunningScene());   // the graph as it is now
//     rt->end();
//     bool ok = rt->saveToFile(platform.writablePath() + "share.png");
#pragma once

#include <string>

#include "stage/resources/Texture.hpp"
#include "stage/scene/Node.hpp"
#include "stage/scene/Sprite.hpp"

namespace stage {

class RenderTexture : public Node {
  public:
    static RenderTexture* create(int width, int height);
    RenderTexture();
    bool init(int width, int height);

    [[nodiscard]] int pixelWidth() const { return width_; }
    [[nodiscard]] int pixelHeight() const { return height_; }
    // The texture the renderer draws into (its backendData holds the target).
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    [[nodiscard]] Sprite* getSprite() const { return sprite_.get(); }

    // Draws between begin() and end() go into the texture. False when the renderer
    // cannot render to a texture (nothing is drawn then).
    bool begin();
    void end();
    // Draws `node` and its subtree with its world transform.
    void visitNode(Node* node);
    // Writes the picture as a PNG to the given path; failures are logged and returned.
    [[nodiscard]] bool saveToFile(const std::string& path);

  private:
    int width_ = 0;
    int height_ = 0;
    bool active_ = false;
    Ref<Texture> texture_;
    Ref<Sprite> sprite_;
};

}  // namespace stage
