// ScreenBands: what the bands beside a screen's picture show, when the window's
// shape leaves some (a 4:3 window above and below, one wider than 2.25:1 at the
// sides): the screen's own backdrop carried on, its sky colour above the line where
// its ground begins and its ground colour under it, instead of a frame colour.
//
//     ScreenBands::paintFor("GameSceneTunnel");   // the road world's sky and soil
#pragma once

#include <cstdint>
#include <string>

#include "stage/math/Color.hpp"

// The ending's second page, which has bands of its own.
inline constexpr const char* kClosingPageBands = "GameSceneFinal closing page";

class ScreenBands {
  public:
    struct Bands {
        stage::Color4B above;
        stage::Color4B below;
        float splitDy;  // where the ground begins, from the window centre, y up
    };
    // The bands of the screen whose layer has this class name (a level's layer is a
    // GameScene...); the frame colour for a screen that has none of its own.
    [[nodiscard]] static Bands forScreen(const std::string& screenClass);
    // Gives them to the director, for the frames from now on.
    static void paintFor(const std::string& screenClass);
    // A dialog's veil (black at `alpha`) went over the screen, or came off: the bands
    // darken with the picture, so the veil seems to cover the whole window.
    static void veil(bool on, std::uint8_t alpha);

  private:
    static void apply();
};
