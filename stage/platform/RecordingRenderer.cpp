/*
 * Turns every draw into a Call record, so that tests can query a frame without pixels. Draws go
 * through sink(), which picks targetCalls_ between beginTarget and endTarget and calls_ otherwise;
 * hasText, hasTexture and texts search calls_ alone, so a picture drawn only into a render texture
 * does not count as on screen. The records of a frame stay readable after it ends, until the next
 * beginFrame.
 */
#include "stage/platform/RecordingRenderer.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "stage/core/Log.hpp"
#include "stage/resources/PngWriter.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/RenderTexture.hpp"

namespace stage {

void RecordingRenderer::beginFrame(Size designSize) {
    size_ = designSize;
    // targetCalls_ is left alone here; it is emptied when a target begins.
    calls_.clear();
    ++frames_;
}

void RecordingRenderer::drawTexture(Texture& texture, const Rect& source, const Quad& quad, Color4B color,
                                    bool, bool) {
    // The flip flags are not kept: a mirrored draw and a plain one leave equal records.
    sink().push_back({Call::Kind::Texture, texture.getName(), source, quad, color, inTarget_});
}

void RecordingRenderer::drawSolid(const Quad& quad, Color4B color) {
    sink().push_back({Call::Kind::Solid, "", {}, quad, color, inTarget_});
}

void RecordingRenderer::drawText(const TextRun& run, const Quad& box, Color4B color) {
    // Recorded as the game set it, so a test finds a hint whatever its line breaks.
    sink().push_back(
        {Call::Kind::Text, run.source.empty() ? run.text : run.source, {}, box, color, inTarget_});
}

bool RecordingRenderer::beginTarget(RenderTexture&) {
    // Holds one target's draws at a time: a second target in the same frame replaces the first
    // one's list.
    targetCalls_.clear();
    inTarget_ = true;
    return true;
}

void RecordingRenderer::endTarget(RenderTexture&) {
    inTarget_ = false;
}

bool RecordingRenderer::saveTarget(RenderTexture& target, const std::string& path) {
    const int w = target.pixelWidth(), h = target.pixelHeight();
    // Four bytes a pixel, all of one value: a 2 x 3 target takes 24 bytes. Widening before the
    // multiplication keeps a large target from overflowing int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0xC0);
    if (!writePng(path, w, h, pixels.data())) {
        warn("render texture: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

bool RecordingRenderer::hasText(const std::string& text) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.kind == Call::Kind::Text && c.texture == text; });
}

bool RecordingRenderer::hasTexture(const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.kind == Call::Kind::Texture && c.texture == name; });
}

std::vector<std::string> RecordingRenderer::texts() const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.kind == Call::Kind::Text) out.push_back(c.texture);
    return out;
}

void RecordingRenderer::prefetch(Texture& texture) {
    prefetched_.push_back(texture.getPath());
}

}  // namespace stage
