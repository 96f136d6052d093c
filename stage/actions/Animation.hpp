// Animation: the frames of a frame animation, in order, each shown for a number of
// delay units; the seconds per unit; and how many times it loops.
//
// Duration = (sum of the units) * delay per unit * loops. getTotalDelayUnits() is the
// sum of the units alone, loops not included. Frames built from image files use one
// unit per frame and the per-frame time as the delay per unit. A null frame (a name
// that was not found) is kept in its place; Animate shows the previous frame for it.
// A loop count below 1 means once.
//
//     auto rain = Animation::createWithFrames({rain1, rain2}, 0.2f, 4);   // 1.6 s, 2 units
//     cloud->runAction(Animate::create(rain));
#pragma once

#include <vector>

#include "stage/core/Object.hpp"
#include "stage/core/Ref.hpp"
#include "stage/resources/SpriteFrame.hpp"

namespace stage {

class Animation : public Object {
  public:
    struct Frame {
        Ref<SpriteFrame> frame;  // may be null
        float delayUnits = 1;
    };

    static Animation* create();
    // Every frame gets `unitsPerFrame` delay units.
    static Animation* createWithFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                       int loops = 1, float unitsPerFrame = 1);
    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, int loops, float unitsPerFrame);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    void setLoops(int loops) { loops_ = loops < 1 ? 1 : loops; }

    [[nodiscard]] const std::vector<Frame>& getFrames() const { return frames_; }
    [[nodiscard]] float getDelayPerUnit() const { return delayPerUnit_; }
    [[nodiscard]] int getLoops() const { return loops_; }
    [[nodiscard]] float getTotalDelayUnits() const { return totalUnits_; }
    [[nodiscard]] float getDuration() const {
        return totalUnits_ * delayPerUnit_ * static_cast<float>(loops_);
    }

  private:
    std::vector<Frame> frames_;
    float delayPerUnit_ = 0;
    float totalUnits_ = 0;
    int loops_ = 1;
};

}  // namespace stage
