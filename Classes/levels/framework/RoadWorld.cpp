/*
 * Loads the sheets into the shared frame cache and builds the road scenery from their frames,
 * passing the sprites that have accessors on to the level. Both build and addTitleCard place
 * sprites through addSprite, which takes a frame by name, so the sheet holding that frame has to
 * be loaded first. build also reads the level's tag and sheet name, which must be set before it
 * runs.
 */
#include "levels/framework/RoadWorld.hpp"

#include <string>

#include "app/Utils.hpp"
#include "levels/framework/GameRandom.hpp"
#include "levels/framework/GameScene.hpp"
#include "menus/Look.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Label.hpp"

// The parent keeps the sprite; the returned pointer is for further setup, such as swaying it or
// storing it in the level.
stage::Sprite* RoadWorld::addSprite(stage::Node& parent, const char* frame, stage::Vec2 offset, int z) {
    stage::Sprite* sprite = stage::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(GameScene::place(offset));
    parent.addChild(sprite, z);
    return sprite;
}

// The two moves cancel out, so the cloud is back at its start after each round and never wanders
// off. Each call draws its own numbers, which keeps the clouds out of step: a draw of 0.75 gives a
// 3.5 s move, or a shift of (1.5 - 1) * 25 = 12.5 to the right.
void RoadWorld::sway(stage::Node* cloud) {
    const float d = 2 + 2 * GameRandom::next();
    const float dx = (2 * GameRandom::next() - 1) * 25;
    const float t1 = 1.5f * GameRandom::next();
    const float t2 = 1.5f * GameRandom::next();
    cloud->runAction(stage::RepeatForever::create(
        stage::Sequence::create(stage::MoveBy::create(d, {dx, 0}), stage::DelayTime::create(t1),
                                stage::MoveBy::create(d, {-dx, 0}), stage::DelayTime::create(t2))));
}

void RoadWorld::build(GameScene& level) {
    stage::SpriteFrameCache& frames = stage::Director::shared().spriteFrameCache();
    frames.addSpriteFramesWithFile(GameScene::kSceneSheet);
    // The level's own sheet comes last, so its frames win over the road world's.
    if (level.getTexturePlistName())
        frames.addSpriteFramesWithFile(level.getTexturePlistName()->getCString());
    addSprite(level, "background.png", {0, 0}, GameScene::kBackgroundZ);

    constexpr int z = GameScene::kWorldZ;
    sway(addSprite(level, "cloud.png", GameScene::kCloudPlace, z));
    level.setThunderCloud(addSprite(level, "cloudThunder.png", GameScene::kThunderCloudPlace, z));
    sway(level.getThunderCloud());
    level.setRainCloud(addSprite(level, "cloudRain.png", GameScene::kRainCloudPlace, z));
    sway(level.getRainCloud());

    level.setTree(addSprite(level, "tree0.png", GameScene::kTreePlace, z));
    addSprite(level, "tree1.png", GameScene::kTree1Place, z);
    addSprite(level, "tree2.png", GameScene::kTree2Place, z);

    level.setSignpost(addSprite(level, "signpost.png", GameScene::kSignpostPlace, z));
    // The number is a child of the signpost, so its place is in the signpost's coordinates and
    // skips GameScene::place.
    stage::Label* number = look::signNumber(level.getLevelTag());
    number->setPosition(GameScene::kSignNumberPlace);
    level.getSignpost()->addChild(number);

    level.setStone(addSprite(level, "stone.png", GameScene::kStoneHome, z));
    level.setCar(addSprite(level, "car0.png", GameScene::kCarStart, GameScene::kCarZ));
    level.setGroundRight(addSprite(level, "groundRight.png", GameScene::kGroundRightPlace, GameScene::kCarZ));
    level.setGroundLeft(addSprite(level, "groundLeft.png", GameScene::kGroundLeftPlace, GameScene::kCarZ));
}

void RoadWorld::addTitleCard(GameScene& level, const char* section, const char* entry) {
    stage::Sprite* card = addSprite(level, "tip-bg.png", GameScene::kTitleCardPlace, GameScene::kWorldZ);
    const stage::Size size = card->getContentSize();
    stage::Label* text = look::titleCardText(Utils::getString(section, entry));
    text->setPosition({size.width / 2 + look::kCardTextOffset.x, size.height / 2 + look::kCardTextOffset.y});
    card->addChild(text);
    // One pulse takes 1.6 s, so the card moves for 6.4 s and ends at its normal size.
    card->runAction(stage::Repeat::create(
        stage::Sequence::create(stage::ScaleTo::create(0.8f, 1.1f), stage::ScaleTo::create(0.8f, 1.0f)), 4));
}
