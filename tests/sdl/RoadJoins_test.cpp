// The road world's pictures meet without a step: where the ground halves end, the
// backdrop's road goes on row for row (same edges, same lane dashes), as the software
// renderer draws them with the game's own pictures and places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "SdlTestSupport.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"

namespace {

using namespace sdltest;

class RoadJoins : public SoftwareFixture {
  protected:
    void SetUp() override {
        SoftwareFixture::SetUp();
        stage::FileSystem::shared().setResourceRoot(KNOTWORK_RESOURCES);
        ASSERT_TRUE(stage::Director::shared().spriteFrameCache().addSpriteFramesWithFile("game_scene.plist"));
        stage::Scene* scene = stage::Scene::create();
        // As a level places them: the backdrop at the centre, the halves over it.
        place(scene, "background.png", 0, 0);
        place(scene, "groundRight.png", 255, -242);
        place(scene, "groundLeft.png", -176, -244);
        stage::Director::shared().runWithScene(scene);
        frame(0);
        shot = fromRenderer(*renderer);
    }
    static void place(stage::Scene* scene, const char* name, float dx, float dy) {
        stage::Sprite* s = stage::Sprite::createWithSpriteFrameName(name);
        ASSERT_NE(s, nullptr) << name;
        s->setPosition({670 + dx, 320 + dy});
        scene->addChild(s);
    }
    // Largest channel difference between two columns over the road's rows (the road line
    // at y -167, its asphalt, dashes and base course down to y -205).
    [[nodiscard]] int columnsDiffer(int xa, int xb) const {
        int worst = 0;
        for (int y = 320 + 160; y < 320 + 205; ++y)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(shot.at(xa, y)[c]) - int(shot.at(xb, y)[c])));
        return worst;
    }
    Image shot;
};

TEST_F(RoadJoins, BackdropRoadContinuesTheGroundHalvesRowForRow) {
    // The left half starts at screen x 248, the right one ends at 1111. Each case compares
    // the last column of one picture with the first of the next, on a stretch where both
    // carry a lane dash and on one where both carry bare asphalt.
    struct Join {
        const char* where;
        int outside;
        int inside;
    };
    for (const Join& j :
         {Join{"left end, across a dash", 247, 248}, Join{"right end, bare asphalt", 1111, 1110}}) {
        SCOPED_TRACE(j.where);
        EXPECT_LE(columnsDiffer(j.outside, j.inside), 24);
    }
}

}  // namespace
