/*
 * Builds one fixed picture out of nodes whose place, turn, size and fade come from loop indices
 * rather than from chance, so that repeated runs can be compared pixel by pixel. buildScene lays
 * everything out around the centre of the director's window, adding nodes in rising z order.
 * changeForFrame finds its nodes by child index, so it depends on that order: inserting a node
 * near the front of buildScene changes which sprites move and blink.
 */
#include "ReferenceScene.hpp"

#include "stage/actions/RepeatForever.hpp"
#include "stage/actions/RotateBy.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/LayerColor.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"

namespace reference {

using namespace stage;

Scene* buildScene(const std::string& dataDir, int spinning) {
    const Size win = Director::shared().getWinSize();
    const Vec2 c{win.width / 2, win.height / 2};
    Scene* scene = Scene::create();

    Sprite* backdrop = Sprite::create(dataDir + "/ref_backdrop.png");
    backdrop->setPosition(c);
    backdrop->setScale(2);
    scene->addChild(backdrop, 0);

    // Twelve sprites, each with its own turn, size, tint and opacity.
    for (int i = 0; i < 12; ++i) {
        Sprite* s = Sprite::create(dataDir + (i % 2 ? "/ref_gem.png" : "/ref_badge.png"));
        const float fi = static_cast<float>(i);
        // Columns run from x 110 to 1232, inside the 1340 width, while the rows cycle through 470,
        // 330 and 190.
        s->setPosition({110 + fi * 102, i % 3 == 0 ? 470.0f : (i % 3 == 1 ? 330.0f : 190.0f)});
        s->setRotation(fi * 31 - 40);
        s->setScaleX(0.6f + 0.09f * fi);
        // Sprites 3, 7 and 11 are squashed: for i = 3 the x scale is 0.87 but the y scale 0.762.
        s->setScaleY(0.6f + 0.09f * fi * (i % 4 == 3 ? 0.6f : 1.0f));
        // Falls from 255 to 90 at i = 11, so the cast does not wrap; an eighteenth sprite would.
        s->setOpacity(static_cast<std::uint8_t>(255 - i * 15));
        if (i % 5 == 2) s->setColor({120, 200, 255});
        s->setFlipX(i % 4 == 1);
        scene->addChild(s, 1);
    }

    for (int i = 0; i < spinning; ++i) {
        Sprite* s = Sprite::create(dataDir + (i % 2 ? "/ref_badge.png" : "/ref_gem.png"));
        const float fi = static_cast<float>(i);
        // The remainders keep x within 60 to 1279 and y within 60 to 579 for any count.
        s->setPosition({60 + static_cast<float>((i * 97) % 1220), 60 + static_cast<float>((i * 53) % 520)});
        s->setRotation(fi * 17);
        // Stays between 110 and 249, so no spinning sprite is fully opaque and each one has to be
        // blended.
        s->setOpacity(static_cast<std::uint8_t>(110 + (i * 37) % 140));
        s->runAction(RepeatForever::create(RotateBy::create(2.0f + 0.05f * fi, i % 2 ? 360.0f : -360.0f)));
        scene->addChild(s, 2);
    }

    LayerColor* panel = LayerColor::create({255, 255, 255, 150}, 620, 210);
    // Half of 620 by 210, which centres a panel placed by its corner.
    panel->setPosition(c - Vec2(310, 105));
    scene->addChild(panel, 3);

    Label* chinese = Label::create("恭喜过关", kKaiFont, 72);
    chinese->setPosition(c + Vec2(0, 45));
    chinese->setColor({150, 40, 20});
    scene->addChild(chinese, 4);

    Label* english = Label::create("Well done! Level complete", kLatinFont, 34, {360, 100},
                                   TextHAlign::Center, TextVAlign::Center);
    english->setPosition(c + Vec2(0, -50));
    english->setColor({30, 60, 110});
    english->setRotation(-4);
    scene->addChild(english, 4);
    return scene;
}

void addBusyLabels(Scene* scene) {
    const char* const more[] = {"Level 12", "Coins: 360", "Tap the stone three times"};
    for (int i = 0; i < 3; ++i) {
        Label* label = Label::create(more[i], kLatinFont, 28);
        label->setPosition({200 + 420.0f * static_cast<float>(i), 600});
        label->setColor({40, 40, 90});
        scene->addChild(label, 4);
    }
}

void changeForFrame(Scene* scene, int frame, float stepX) {
    const auto& children = scene->getChildren();
    // Index 0 is the backdrop, so index 3 is the sprite built with i = 2 and index 6 below the one
    // with i = 5.
    Node* mover = children[3].get();
    mover->setRotation(mover->getRotation() + 3.5f);
    mover->setPositionX(mover->getPositionX() + stepX);
    children[6]->setVisible(frame % 2 == 1);
}

}  // namespace reference
