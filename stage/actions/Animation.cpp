/*
 * Builds the frame list and keeps a running sum of its delay units, from which the duration is
 * computed on request.
 */
#include "stage/actions/Animation.hpp"

namespace stage {

Animation* Animation::create() {
    return makeAutoreleased<Animation>();
}

Animation* Animation::createWithFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit, int loops,
                                       float unitsPerFrame) {
    return makeAutoreleased<Animation>(frames, delayPerUnit, loops, unitsPerFrame);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, int loops,
                     float unitsPerFrame) {
    for (SpriteFrame* f : frames) addSpriteFrame(f, unitsPerFrame);
    setDelayPerUnit(delayPerUnit);
    setLoops(loops);
    return true;
}

// Animate copies the duration when it is initialised, so frames added after that do not lengthen
// an action already made.
void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    frames_.push_back({frame, delayUnits});
    totalUnits_ += delayUnits;
}

}  // namespace stage
