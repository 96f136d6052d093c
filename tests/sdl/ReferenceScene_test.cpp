// The reference scene drawn headless by the software renderer matches the stored
// picture. Set KNOTWORK_UPDATE_GOLDEN=1 to store a new one after a deliberate change
// (and look at it).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>

#include "ReferenceScene.hpp"
#include "SdlTestSupport.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"

namespace {

using namespace sdltest;

const std::string kGolden = std::string(KNOTWORK_TEST_DATA) + "/reference_scene.png";

TEST_F(SoftwareFixture, ReferenceSceneMatchesTheStoredPicture) {
    stage::Director::shared().runWithScene(reference::buildScene(SDL_TEST_DATA));
    frame(0);
    const Image actual = fromRenderer(*renderer);
    ASSERT_EQ(actual.width, 1340);
    ASSERT_EQ(actual.height, 640);
    ASSERT_TRUE(stage::sdlSavePng(outputPath("reference_scene.software.png"), actual.width, actual.height,
                                  actual.rgba.data()));
    if (std::getenv("KNOTWORK_UPDATE_GOLDEN")) {
        ASSERT_TRUE(stage::sdlSavePng(kGolden, actual.width, actual.height, actual.rgba.data()));
        GTEST_SKIP() << "stored a new " << kGolden;
    }
    const auto golden = loadPng(kGolden);
    ASSERT_TRUE(golden) << "missing " << kGolden;
    // The same packages give the same pixels; the slack is for FreeType or SDL patch
    // releases that move an edge by a pixel.
    const Difference d = compare(actual, *golden, 48);
    EXPECT_LT(d.meanAbs, 1.0) << "see " << outputPath("reference_scene.software.png");
    EXPECT_LT(d.badFraction, 0.003) << "see " << outputPath("reference_scene.software.png");
}

}  // namespace
