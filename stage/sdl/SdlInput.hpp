// SdlInput: turns SDL's mouse, touch-screen and keyboard events into the game's
// fingers (design points, y up) and key actions.
//
// - The left mouse button is finger 0. Holding Ctrl, or pressing the right button,
//   adds finger 1 at the point mirrored about the window centre, so a mouse can
//   pinch and spread; both fingers begin, move and end in the same events.
// - Holding Space instead mirrors finger 1 left to right about the window's middle,
//   at the mouse's height: the two fingers go up and down together and apart or
//   together sideways, so a mouse can lift with two fingers or pull the two halves
//   of the road apart.
// - Pressing Shift puts finger 1 down where the mouse points; it stays there, still,
//   until Shift is let go, while the left button moves finger 0: one finger holds
//   the stone while the other taps the car, or pinches towards it. Finger 1 is one
//   kind at a time: Shift pins nothing while the mirrored finger is down, and Ctrl
//   or the right button mirror nothing while a finger is pinned.
// - The window marks the mouse's second finger where it is, or faintly where a held
//   mirror key would put it, so the player can aim both (secondFingerMark).
// - Touch-screen fingers are real fingers (ids from 2 up, reused when free).
// - Keys go through the program's SdlKeyTable: tilt, shake and face-down keys drive
//   SdlMotion; the other actions go to the host.
//
// Window points become pixels (HiDPI) and then design points through the director's
// viewport of the running scene. A press or a finger that comes down in a band
// beside the picture goes nowhere; a finger that slides from the picture into a band
// stays on the picture's edge.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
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
    // The nearest point of the picture; none for a point in a band (onPicture).
    [[nodiscard]] Vec2 toDesign(float xPoints, float yPoints) const;
    [[nodiscard]] std::optional<Vec2> toDesignOnPicture(float xPoints, float yPoints) const;
    [[nodiscard]] Vec2 mirrored(Vec2 design) const;
    [[nodiscard]] Vec2 sideMirrored(Vec2 design) const;
    [[nodiscard]] Size designSize() const;

    // Where the mouse's second finger is (down), or where it would land if the
    // button went down now (a mirror key held): the desktop marks it, since no real
    // finger shows it. None when there is neither.
    struct FingerMark {
        Vec2 at;
        bool down = false;
    };
    [[nodiscard]] std::optional<FingerMark> secondFingerMark() const;

    // True when the event was input (mouse, finger or key).
    bool handle(const SDL_Event& event);
    // Forgets the fingers and keys held (focus lost: the game cancels its touches).
    void reset();

  private:
    enum class SecondFinger { None, Mirrored, SideMirrored, Pinned };

    void updateMouseFingers();
    void pinFinger(bool down);
    [[nodiscard]] Vec2 secondFingerAt() const;
    int fingerIdFor(SDL_FingerID finger, bool allocate);

    SdlInputHost& host_;
    SdlMotion& motion_;
    const SdlKeyTable& keys_;
    Size points_{1340, 640};
    Size pixels_{1340, 640};

    Vec2 mouse_;
    bool left_ = false, right_ = false, ctrl_ = false, side_ = false;
    bool finger0_ = false;
    SecondFinger finger1_ = SecondFinger::None;
    Vec2 pinnedAt_;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace stage
