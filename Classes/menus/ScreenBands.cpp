#include "menus/ScreenBands.hpp"

#include <cstdint>
#include <vector>

#include "stage/scene/Director.hpp"

namespace {

// The colours at the top and bottom edge of each backdrop (assets/art: the sky
// gradient's top, the ground's lowest layer) and the height of its ground's top edge.
struct Entry {
    const char* screenClass;  // an exact class name, or a prefix ending in '*'
    ScreenBands::Bands bands;
};

constexpr stage::Color4B rgb(unsigned hex) {
    return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8 & 0xFF),
            static_cast<std::uint8_t>(hex & 0xFF), 255};
}

// The road world's road line: the sky and the hills above it, the road and the earth under it.
constexpr float kRoadLine = -167.5f;

constexpr Entry kScreens[] = {
    {"MainScene", {rgb(0x83ccf1), rgb(0x94d477), -120}},
    // The start show's poster: its sunburst above, its bank of cloud below.
    {"StartShowScene", {rgb(0xffc482), rgb(0xffffff), -250}},
    // The map is a meadow seen from above: grass all round.
    {"LevelSelectScene", {rgb(0x9ad67e), rgb(0x9ad67e), 0}},
    {"AboutScene", {rgb(0x86cff2), rgb(0x8dcf7f), -120}},
    {"GameSceneFinal", {rgb(0xf59a78), rgb(0xc98b55), kRoadLine}},
    // The rift valley's walls, under the road on either side.
    {kClosingPageBands, {rgb(0xf59a78), rgb(0xa8714a), -50}},
    {"GameScene*", {rgb(0x79c7ee), rgb(0x8a5634), kRoadLine}},
};

// The screen's own bands, and the veils over it, each letting through what its alpha leaves.
ScreenBands::Bands g_bands{stage::Director::defaultBandColor(), stage::Director::defaultBandColor(), 0};
std::vector<float> g_veils;

stage::Color4B through(stage::Color4B c, float light) {
    const auto part = [light](std::uint8_t v) { return static_cast<std::uint8_t>(v * light + 0.5f); };
    return {part(c.r), part(c.g), part(c.b), c.a};
}

bool matches(const std::string& name, const std::string& pattern) {
    if (!pattern.empty() && pattern.back() == '*')
        return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return name == pattern;
}

}  // namespace

ScreenBands::Bands ScreenBands::forScreen(const std::string& screenClass) {
    for (const Entry& e : kScreens)
        if (matches(screenClass, e.screenClass)) return e.bands;
    const stage::Color4B frame = stage::Director::defaultBandColor();
    return {frame, frame, 0};
}

void ScreenBands::paintFor(const std::string& screenClass) {
    g_bands = forScreen(screenClass);
    // A new screen starts bare: the dialogs of the one before have gone with it.
    g_veils.clear();
    apply();
}

void ScreenBands::veil(bool on, std::uint8_t alpha) {
    const float light = 1 - alpha / 255.0f;
    if (on) {
        g_veils.push_back(light);
    } else if (!g_veils.empty()) {
        g_veils.pop_back();
    }
    apply();
}

void ScreenBands::apply() {
    float light = 1;
    for (const float v : g_veils) light *= v;
    stage::Director::shared().setBandColors(through(g_bands.above, light), through(g_bands.below, light),
                                            g_bands.splitDy);
}
