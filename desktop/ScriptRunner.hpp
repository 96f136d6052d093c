// ScriptRunner: plays a Script between frames, the way a player's hands would.
//
// beforeFrame(now) is called once before every frame with the run's clock. It runs
// commands until one needs time:
//   wait T       lets T seconds of frames pass;
//   tap X Y      finger 0 down, one frame, up;
//   drag ...     finger 0 down at the start, one move a frame for T seconds (at least
//                one frame), the last move on the end point, then up;
//   pinch ...    fingers 0 and 1 likewise, together in every event;
//   shake T      a burst of shaking that lasts T seconds.
// Everything else happens at once. At `quit` or the script's end it asks the host to
// quit.
#pragma once

#include <string>
#include <vector>

#include "desktop/Script.hpp"
#include "stage/input/TouchDispatcher.hpp"
#include "stage/sdl/SdlInput.hpp"
#include "stage/sdl/SdlKeyTable.hpp"

namespace knotwork {

class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    virtual void touches(stage::TouchPhase phase,
                         const std::vector<stage::TouchDispatcher::Point>& points) = 0;
    virtual void key(stage::KeyAction action) = 0;
    virtual void accel(double x, double y, double z) = 0;
    virtual void shake(double seconds) = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void notify(const std::string& name, const std::string& argument) = 0;
    virtual void shot(const std::string& name) = 0;
    virtual void quit() = 0;
};

class ScriptRunner {
  public:
    static constexpr double kFrame = 1.0 / 60;

    ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost& host)
        : commands_(std::move(commands)), host_(host) {}

    void beforeFrame(double now);
    [[nodiscard]] bool finished() const { return finished_; }
    // Seconds from `now` until the script plays input again: the rest of a wait, 0
    // while a command plays over frames or the next one is due (a host that sleeps
    // between frames wakes for it).
    [[nodiscard]] double secondsUntilInput(double now) const;
    // The line of the command being played (0 before the first one).
    [[nodiscard]] int currentLine() const { return line_; }

  private:
    // True when the command is done at once; false when it runs over frames.
    bool start(const ScriptCommand& c, double now);
    // One more frame of the running command; true once it is done.
    bool advance(double now);

    std::vector<ScriptCommand> commands_;
    ScriptHost& host_;
    std::size_t next_ = 0;
    int line_ = 0;
    bool finished_ = false;

    // The command running over frames.
    const ScriptCommand* active_ = nullptr;
    double until_ = 0;  // wait and shake
    int frame_ = 0;     // drag and pinch
    int frames_ = 0;
};

}  // namespace knotwork
