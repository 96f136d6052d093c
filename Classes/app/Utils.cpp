/*
 * Looks up localised text, computes collision rectangles and builds frame animations. The variadic
 * and the array forms of the animation helpers both reduce their input to a vector of names and
 * hand it to animateOf(), so timing and loop rules live in one place. Text lookup keeps no table
 * between calls; the returned pointer belongs to an auto-released dictionary.
 */
#include "app/Utils.hpp"

#include <algorithm>
#include <cstdarg>
#include <vector>

#include "app/GameConfig.hpp"
#include "stage/actions/Animate.hpp"
#include "stage/actions/Animation.hpp"
#include "stage/actions/RepeatForever.hpp"
#include "stage/core/Array.hpp"
#include "stage/core/Dictionary.hpp"
#include "stage/core/Log.hpp"
#include "stage/core/String.hpp"
#include "stage/resources/PlistFile.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Node.hpp"
#include "stage/scene/Sprite.hpp"

namespace {

stage::Animate* animateOf(const std::vector<std::string>& names, float delayUnits, float delayPerUnit,
                          int loops) {
    stage::SpriteFrameCache& cache = stage::Director::shared().spriteFrameCache();
    stage::Animation* animation = stage::Animation::create();
    for (const std::string& name : names)
        animation->addSpriteFrame(cache.spriteFrameByName(name), delayUnits);
    animation->setDelayPerUnit(delayPerUnit);
    // Zero and negative counts become one pass, including the -1 that playAnimation() uses for
    // endless play.
    animation->setLoops(std::max(loops, 1));
    return stage::Animate::create(animation);
}

// The null is the only end mark: without it va_arg would read past the arguments. A null `first`
// gives an empty list.
std::vector<std::string> namesOf(const char* first, va_list rest) {
    std::vector<std::string> names;
    for (const char* name = first; name; name = va_arg(rest, const char*)) names.emplace_back(name);
    return names;
}

}  // namespace

const char* Utils::getString(const std::string& section, const std::string& entry) {
    const GameConfig* config = GameConfig::shareConfig();
    const char* file =
        config && config->getIsLanguageChinese() ? "zh_Language.plist" : "english_Language.plist";
    // Auto-released: the table, and with it the returned text, lives until the frame ends.
    const stage::Dictionary* table = stage::readDictionaryFile(file);
    const auto* part = table->objectForKeyAs<stage::Dictionary>(section);
    // A missing section leaves `part` null, so both kinds of miss end in the same log line and "".
    const auto* text = part ? part->objectForKeyAs<stage::String>(entry) : nullptr;
    if (!text) {
        stage::log("getString: no entry %s/%s in %s", section.c_str(), entry.c_str(), file);
        return "";
    }
    return text->getCString();
}

// A 100 x 50 rectangle at (0, 0) with both factors 0.08 becomes 84 x 42 at (8, 4): the margin
// comes off twice, and the centre stays put.
stage::Rect Utils::shrinkRect(const stage::Rect& rect, float fx, float fy) {
    const float w = rect.getMaxX() - rect.getMinX();
    const float h = rect.getMaxY() - rect.getMinY();
    const float dx = w * fx;
    const float dy = h * fy;
    return {rect.getMinX() + dx, rect.getMinY() + dy, w - 2 * dx, h - 2 * dy};
}

stage::Rect Utils::getRect(const stage::Node* node) {
    const stage::Size size = node->getContentSize();
    const stage::Vec2 at = node->getPosition();
    return {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height};
}

stage::Animate* Utils::createFramesAnimate(float delayUnits, float delayPerUnit, int loops, const char* frame,
                                           ...) {
    va_list rest;
    va_start(rest, frame);
    const std::vector<std::string> names = namesOf(frame, rest);
    va_end(rest);
    return animateOf(names, delayUnits, delayPerUnit, loops);
}

stage::Animate* Utils::createFramesAnimate(stage::Array* frames, float delayUnits, float delayPerUnit,
                                           int loops) {
    std::vector<std::string> names;
    // A null array gives an animation without frames, and elements that are not strings are
    // skipped.
    if (frames)
        for (stage::Object* o : *frames)
            if (const auto* name = dynamic_cast<stage::String*>(o)) names.push_back(name->getString());
    return animateOf(names, delayUnits, delayPerUnit, loops);
}

void Utils::playAnimation(stage::Sprite* sprite, float delayUnits, float delayPerUnit, int loops,
                          const char* frame, ...) {
    if (!sprite) return;
    va_list rest;
    va_start(rest, frame);
    const std::vector<std::string> names = namesOf(frame, rest);
    va_end(rest);
    stage::Animate* animate = animateOf(names, delayUnits, delayPerUnit, loops);
    // animateOf() has already turned -1 into a single pass, which RepeatForever then restarts; any
    // other count is played by the animation itself.
    if (loops == -1)
        sprite->runAction(stage::RepeatForever::create(animate));
    else
        sprite->runAction(animate);
}
