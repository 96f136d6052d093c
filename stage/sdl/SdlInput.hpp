// SdlInput: turns SDL's mouse, touch-screen and keyboard events into the game's
// fingers (design points, y up) and key actions.
//
// - The left mouse button is finger 0. Holding Ctrl, or pressing the right button,
//   adds finger 1 at the point mirrored about the window centre, so a mouse can
//   pinch and spread; both fingers begin, move and end in the same events.
// - Touch-screen fingers are real fingers (ids from 2 up, reused when free).
// - Keys go through the program's SdlKeyTable: tilt, shake and face-down keys drive
//   SdlMotion; the other actions go to the host.
//
// Window points become pixels (HiDPI) and then design points with the fixed-height
// scale s = pixelHeight / 640: design = (px / s, 640 - py / s).
#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "stage/input/TouchDispatcher.hpp"
#include "stage/math/Size.hpp"
#include "stage/math/Vec2.hpp"
#include "stage/sdl/SdlKeyTable.hpp"
#include "stage/sdl/SdlMotion.hpp"

namespace stage {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class SdlInputHost {
  public:
    virtual ~SdlInputHost() = default;
    virtual void touches(TouchPhase phase, const std::vector<TouchDispatcher::Point>& points) = 0;
    // Back, Menu, FullScreen, Help and Confirm.
    virtual void keyAction(KeyAction action) = 0;
};

class SdlInput {
  public:
    SdlInput(SdlInputHost& host, SdlMotion& motion, const SdlKeyTable& keys)
        : host_(host), motion_(motion), keys_(keys) {}

    // The window in points and its drawable in pixels.
    void setGeometry(Size windowPoints, Size drawablePixels);
    [[nodiscard]] Vec2 toDesign(float xPoints, float yPoints) const;
    [[nodiscard]] Vec2 mirrored(Vec2 design) const;
    [[nodiscard]] Size designSize() const;

    // True when the event was input (mouse, finger or key).
    bool handle(const SDL_Event& event);
    // Forgets the fingers and keys held (focus lost: the game cancels its touches).
    void reset();

  private:
    void updateMouseFingers();
    int fingerIdFor(SDL_FingerID finger, bool allocate);

    SdlInputHost& host_;
    SdlMotion& motion_;
    const SdlKeyTable& keys_;
    Size points_{1340, 640};
    Size pixels_{1340, 640};

    Vec2 mouse_;
    bool left_ = false, right_ = false, ctrl_ = false;
    bool finger0_ = false, finger1_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace stage
