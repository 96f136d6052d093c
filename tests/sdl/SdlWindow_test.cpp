// SdlWindow's first size: the asked window on a display with room for it, smaller in
// the same proportions on a small one, never below the legible minimum.
#include <gtest/gtest.h>

#include "stage/sdl/SdlWindow.hpp"

namespace {

using stage::SdlWindow;
using stage::Size;

TEST(SdlWindow, TheFirstWindowFitsTheDisplayAndStaysLegible) {
    struct Case {
        Size usable;
        Size window;
    };
    const Case cases[] = {
        {{1920, 1040}, {1340, 640}},                            // room to spare: as asked
        {{1366, 728}, {1229, 586}},                             // a small laptop: nine tenths of its width
        {{1024, 560}, {921, 440}},   {{800, 440}, {720, 360}},  // the height would go below 360
        {{600, 400}, {640, 360}},  // smaller than legible: the minimum all the same
        {{0, 0}, {1340, 640}},     // no display known
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usable.width) + "x" + std::to_string(c.usable.height));
        const Size fitted = SdlWindow::fitToDisplay({1340, 640}, c.usable);
        EXPECT_NEAR(fitted.width, c.window.width, 1);
        EXPECT_NEAR(fitted.height, c.window.height, 1);
    }
}

}  // namespace
