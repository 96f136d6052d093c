#include "levels/GameSceneWeakenedWeight.hpp"

#include <algorithm>

#include "app/VoiceUtil.hpp"
#include "menus/Look.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"

namespace {

constexpr float kFontSize = 36;
constexpr float kShrunkScale = 0.2f;
// What is left, "2 g", stays readable on the shrunk stone: about 16 pt on the screen.
constexpr float kLeftScale = 16.0f / kFontSize / kShrunkScale;
// Painted on the stone in the art's ink, with the stone's own light under each stroke
// to the bottom right, as if cut into it.
constexpr stage::Color3B kInk{42, 51, 64};
constexpr stage::Color3B kCutLight{232, 236, 240};
constexpr stage::Vec2 kCutOffset{1.5f, -1.5f};
constexpr const char* kLeftWriting = "2 g";

// The writing is Latin in both languages and set in the round Latin face: in the
// Chinese face its seven spaces grow so wide that the "2" and the "g" hang off the stone.
stage::Label* writing(const char* text, stage::Size stone) {
    stage::Label* label = stage::Label::create(text, look::kEnglishFont, kFontSize);
    label->setColor(kInk);
    label->setPosition({stone.width / 2, stone.height / 2});
    stage::Label* cut = stage::Label::create(text, look::kEnglishFont, kFontSize);
    cut->setColor(kCutLight);
    const stage::Size size = label->getContentSize();
    cut->setPosition({size.width / 2 + kCutOffset.x, size.height / 2 + kCutOffset.y});
    label->addChild(cut, -1);
    return label;
}

}  // namespace

void GameSceneWeakenedWeight::onExit() {
    labelTouch_ = stoneTouch_ = nullptr;
    GameScene::onExit();
}

void GameSceneWeakenedWeight::initScene() {
    stage::Sprite* stone = getStone();
    stone->setAnchorPoint({0.5f, 0});
    stone->setPosition(place(kStoneStand));
    const stage::Size s = stone->getContentSize();
    // "200 kg": the "00 k" comes off, "2 g" stays.
    stone->addChild(writing("2       g", s));
    setLabel_00k(writing("00 k", s));
    stone->addChild(getLabel_00k());
}

bool GameSceneWeakenedWeight::onLabel(const stage::Touch* touch) const {
    const stage::Label* label = getLabel_00k();
    return label && label->boundingBox().containsPoint(getStone()->convertToNodeSpace(touch->getLocation()));
}

void GameSceneWeakenedWeight::touchesBegan(const stage::TouchList& touches) {
    for (stage::Touch* touch : touches) {
        if (checkTouch(touch, getCar(), 0, 0)) carForward();
        if (!labelTouch_ && onLabel(touch)) {
            labelTouch_ = touch;
            scheduleOnce(&GameSceneWeakenedWeight::stoneFall, kHoldSeconds);
            continue;
        }
        if (!stoneTouch_ && checkTouch(touch, getStone(), 0, 0)) {
            stoneTouch_ = touch;
            scheduleOnce(&GameSceneWeakenedWeight::stoneFall, kHoldSeconds);
        }
    }
    // Holding the writing wins over holding the stone.
    if (labelTouch_) stoneTouch_ = nullptr;
}

void GameSceneWeakenedWeight::pullLabel(float pulledBy) {
    stage::Sprite* stone = getStone();
    stage::Label* label = getLabel_00k();
    const float dragFloor = place({0, kDragFloorDy}).y;
    if (pulledBy > 0) {
        // Pulled upwards the writing holds: the whole weight comes up with it.
        stone->setPositionY(dragFloor + pulledBy);
        return;
    }
    label->setPositionY(stone->getContentSize().height / 2 + pulledBy);
    stone->setPositionY(dragFloor);
    if (label->getPositionY() >= 0 || !label->isVisible()) return;
    label->runAction(stage::Sequence::create(
        stage::EaseBackIn::create(stage::MoveBy::create(1.6f, {0, -320})), stage::Hide::create()));
    stone->runAction(
        stage::Sequence::create(stage::DelayTime::create(0.4f), stage::ScaleTo::create(0.8f, kShrunkScale)));
    // What is left closes up into "2 g" as the stone shrinks, and grows to stay readable.
    for (const auto& child : stone->getChildren()) {
        auto* left = dynamic_cast<stage::Label*>(child.get());
        if (!left || left == label) continue;
        const auto closeUp = [left] {
            left->setString(kLeftWriting);
            for (const auto& under : left->getChildren())
                if (auto* cut = dynamic_cast<stage::Label*>(under.get())) {
                    cut->setString(kLeftWriting);
                    const stage::Size size = left->getContentSize();
                    cut->setPosition({size.width / 2 + kCutOffset.x, size.height / 2 + kCutOffset.y});
                }
        };
        left->runAction(stage::Sequence::create(stage::DelayTime::create(0.4f),
                                                stage::CallFunc::create(closeUp),
                                                stage::ScaleTo::create(0.8f, kLeftScale)));
    }
    VoiceUtil::playEffect("reduce.mp3", false);
    setLabel_00k(nullptr);  // the label stays on the stone until it has fallen out of sight
    labelTouch_ = stoneTouch_ = nullptr;
}

void GameSceneWeakenedWeight::touchesMoved(const stage::TouchList&) {
    stage::Sprite* stone = getStone();
    const stage::Label* label = getLabel_00k();
    if (stone->numberOfRunningActions() > 0 || (label && label->numberOfRunningActions() > 0)) {
        labelTouch_ = stoneTouch_ = nullptr;
        return;
    }
    if (labelTouch_) {
        pullLabel(labelTouch_->getLocation().y - labelTouch_->getStartLocation().y);
    } else if (stoneTouch_) {
        scheduleOnce(&GameSceneWeakenedWeight::stoneFall, kHoldSeconds);
        stone->setPositionY(
            std::max(place({0, kDragFloorDy}).y, stone->getPositionY() + stoneTouch_->getDelta().y));
    }
}

void GameSceneWeakenedWeight::release(const stage::TouchList& touches) {
    for (stage::Touch* touch : touches) {
        if (touch == labelTouch_) {
            stoneFall();
            const stage::Size s = getStone()->getContentSize();
            if (stage::Label* label = getLabel_00k())
                label->runAction(stage::MoveTo::create(0.2f, {s.width / 2, s.height / 2}));
            labelTouch_ = stoneTouch_ = nullptr;
        } else if (touch == stoneTouch_) {
            stoneFall();
            stoneTouch_ = labelTouch_ = nullptr;
        }
    }
}

void GameSceneWeakenedWeight::touchesEnded(const stage::TouchList& touches) {
    release(touches);
}

void GameSceneWeakenedWeight::stoneFall(float) {
    if (dropStoneTo(kStoneStand)) stoneTouch_ = nullptr;
}

void GameSceneWeakenedWeight::update(float) {
    if (updateArrival()) return;
    // The weight never rolls away: a car that hits it simply crashes.
    if (getStone()->getScale() >= kObstacleScale) carCollisionStone(kNeverKnock);
}
