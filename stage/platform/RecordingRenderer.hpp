// RecordingRenderer: a Renderer for tests that keeps the draw calls of the last
// frame (and of render targets) instead of pixels, so a test can ask what a player
// would see: which textures and texts are on screen, where, how opaque.
//
//     RecordingRenderer r;
//     Director::shared().setRenderer(&r);
//     director.step(1.0f / 60);
//     EXPECT_TRUE(r.hasText("恭喜过关"));
#pragma once

#include <string>
#include <vector>

#include "stage/platform/Renderer.hpp"

namespace stage {

class RecordingRenderer : public Renderer {
  public:
    struct Call {
        enum class Kind { Texture, Solid, Text } kind;
        std::string texture;  // texture name (Texture) or text (Text)
        Rect source;
        Quad quad;
        Color4B color;
        bool target = false;  // drawn into a render texture
    };

    void beginFrame(Size designSize) override;
    void endFrame() override {}
    void drawTexture(Texture& texture, const Rect& source, const Quad& quad, Color4B color, bool flipX,
                     bool flipY) override;
    void drawSolid(const Quad& quad, Color4B color) override;
    void drawText(const TextRun& run, const Quad& box, Color4B color) override;
    bool beginTarget(RenderTexture& target) override;
    void endTarget(RenderTexture& target) override;
    // Writes a PNG of the target's size (a flat picture: no pixels are rendered).
    [[nodiscard]] bool saveTarget(RenderTexture& target, const std::string& path) override;
    void prefetch(Texture& texture) override;

    [[nodiscard]] const std::vector<Call>& calls() const { return calls_; }
    [[nodiscard]] const std::vector<Call>& targetCalls() const { return targetCalls_; }
    [[nodiscard]] bool hasText(const std::string& text) const;
    [[nodiscard]] bool hasTexture(const std::string& name) const;
    [[nodiscard]] std::vector<std::string> texts() const;
    [[nodiscard]] std::size_t frames() const { return frames_; }
    // The paths of the pictures fetched ahead, in order.
    [[nodiscard]] const std::vector<std::string>& prefetched() const { return prefetched_; }
    [[nodiscard]] Size designSize() const { return size_; }

  private:
    std::vector<Call>& sink() { return inTarget_ ? targetCalls_ : calls_; }

    std::vector<Call> calls_;
    std::vector<std::string> prefetched_;
    std::vector<Call> targetCalls_;
    Size size_;
    std::size_t frames_ = 0;
    bool inTarget_ = false;
};

}  // namespace stage
