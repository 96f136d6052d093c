// Sprite: a picture, from a sheet frame or from an image file.
//
// The content size is the current frame's size, and follows setDisplayFrame (and so
// frame animations). A frame or file that cannot be found gives a valid sprite of
// size zero, drawn as a small magenta marker, with one log line.
//
//     auto car = Sprite::createWithSpriteFrameName("car0.png");
//     auto bomb = Sprite::create("bomb.png");
//     auto sunken = Sprite::create("sunkenLeft1.png", {0, 0, 492, 153});
#pragma once

#include <string>

#include "stage/resources/SpriteFrame.hpp"
#include "stage/scene/Node.hpp"

namespace stage {

class Sprite : public Node {
  public:
    // The whole image file.
    static Sprite* create(const std::string& file);
    // A rectangle of an image file.
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // An empty sprite of size zero.
    static Sprite* create();

    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame);

    void setDisplayFrame(SpriteFrame* frame);
    [[nodiscard]] SpriteFrame* getDisplayFrame() const { return frame_.get(); }
    [[nodiscard]] bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }
    // The frame name it was made from, or the file name ("" for other sprites).
    [[nodiscard]] const std::string& getSourceName() const { return sourceName_; }
    void setSourceName(std::string name) { sourceName_ = std::move(name); }

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    [[nodiscard]] bool isFlipX() const { return flipX_; }
    [[nodiscard]] bool isFlipY() const { return flipY_; }

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;

    Sprite();

  private:
    Ref<SpriteFrame> frame_;
    std::string sourceName_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace stage
