// Utils: the small shared helpers of the screens: localised text, frame animations
// from sheet frame names, and the two rectangle helpers of the collision tests.
//
//     label->setString(Utils::getString("Level_DifferentLayer", "prompt"));
//     car->runAction(Utils::createFramesAnimate(0.35f, 0.35f, 60, "car1.png", "car2.png", nullptr));
//     Utils::playAnimation(cloud, 1, 0.2f, -1, "rain1.png", "rain2.png", nullptr);   // forever
//     if (Utils::shrinkRect(Utils::getRect(car), 0.08f, 0.08f).intersectsRect(stoneRect)) ...
#pragma once

#include <string>

#include "stage/actions/Animate.hpp"
#include "stage/math/Rect.hpp"

namespace stage {
class Array;
class Node;
class Sprite;
}  // namespace stage

class Utils {
  public:
    // The entry of a section of the language table of the current language
    // ("zh_Language.plist" when GameConfig says Chinese, else "english_Language.plist"),
    // read from the file afresh on every call. The text lives until the end of the
    // frame: copy it or hand it straight to a label. A missing section or entry gives
    // "" and a log line.
    static const char* getString(const std::string& section, const std::string& entry);

    // The rectangle shrunk on every side by fx of its width and fy of its height
    // (negative factors grow it).
    static stage::Rect shrinkRect(const stage::Rect& rect, float fx, float fy);
    // Position minus half the content size, and the content size (scale and anchor
    // are not looked at).
    static stage::Rect getRect(const stage::Node* node);

    // Frames by sheet-frame name, each of delayUnits units of delayPerUnit seconds,
    // played max(loops, 1) times: delayUnits * delayPerUnit * frames * loops seconds.
    // The name list ends with a null. A name not in the frame cache gives an empty frame.
    static stage::Animate* createFramesAnimate(float delayUnits, float delayPerUnit, int loops,
                                               const char* frame, ...) __attribute__((sentinel));
    // The same from an array of stage::String frame names.
    static stage::Animate* createFramesAnimate(stage::Array* frames, float delayUnits, float delayPerUnit,
                                               int loops);
    // Builds the same animation and runs it on the sprite; loops -1 repeats it forever.
    static void playAnimation(stage::Sprite* sprite, float delayUnits, float delayPerUnit, int loops,
                              const char* frame, ...) __attribute__((sentinel));
};
