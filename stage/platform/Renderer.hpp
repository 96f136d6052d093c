// Renderer: where nodes send what they draw. Coordinates are design units, y up,
// origin at the bottom-left of the visible window; a backend maps them to pixels.
//
// The SDL backend draws for real; RecordingRenderer (tests) keeps a list of what
// was drawn so that a test can ask "is the success dialog on screen".
#pragma once

#include <string>

#include "stage/math/Color.hpp"
#include "stage/math/Rect.hpp"
#include "stage/math/Size.hpp"
#include "stage/math/Vec2.hpp"
#include "stage/scene/TextRun.hpp"

namespace stage {

class Texture;
class RenderTexture;

// Four corners in design space: bottom-left, bottom-right, top-right, top-left.
struct Quad {
    Vec2 corners[4];
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Starts a frame of the visible window, `designSize` units big.
    virtual void beginFrame(Size designSize) = 0;
    virtual void endFrame() = 0;

    // `source` is the texture rectangle in pixels, y down from the top-left as in
    // image files; it lands on `quad`. flipX mirrors the picture inside the quad.
    virtual void drawTexture(Texture& texture, const Rect& source, const Quad& quad, Color4B color,
                             bool flipX, bool flipY) = 0;
    // The texture will be drawn soon (the next screen's sheet): a renderer that can
    // decode it ahead on other threads does, and makes it ready at the end of a frame,
    // so that its first draw does not wait. The picture is the same either way; a
    // renderer that cannot does nothing and loads it when first drawn.
    virtual void prefetch(Texture& texture) {}
    virtual void drawSolid(const Quad& quad, Color4B color) = 0;
    // The text laid out inside `box` (the label's content rectangle).
    virtual void drawText(const TextRun& run, const Quad& box, Color4B color) = 0;

    // Render-to-texture: draws between begin and end go into `target`.
    virtual bool beginTarget(RenderTexture& target) = 0;
    virtual void endTarget(RenderTexture& target) = 0;
    // Writes the target's pixels as a PNG file; false (and one log line) on failure.
    [[nodiscard]] virtual bool saveTarget(RenderTexture& target, const std::string& path) = 0;
};

}  // namespace stage
