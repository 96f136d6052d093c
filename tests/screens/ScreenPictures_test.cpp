// The art every screen around the levels asks for, in both languages and every
// state of the shell's flags. (The tour itself is played by the walkthrough test.)
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScreensFixture.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/AboutScene.hpp"
#include "menus/LevelSelectScene.hpp"
#include "menus/MainScene.hpp"
#include "menus/StartShowScene.hpp"

namespace {

std::string languageName(const ::testing::TestParamInfo<bool>& chinese) {
    return chinese.param ? "Chinese" : "English";
}

class ScreenArt : public ScreensFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ScreenArt, EveryPictureTheScreensAskForIsThere) {
    setChinese(GetParam());
    config().setMoreVersion("Knotwork HD|https://example.org/hd");
    config().setIsShowGameKey(true);
    for (const bool hidden : {false, true}) {
        for (const bool adsRemoved : {false, true}) {
            config().setIsHidden(hidden);
            config().setIsRemoveAD(adsRemoved);
            const std::function<stage::Scene*()> screens[] = {
                &MainScene::scene, &LevelSelectScene::scene, &AboutScene::scene, &StartShowScene::scene,
                [] { return LevelControler::shareControler()->getSceneByTag(26); }};
            for (const auto& make : screens) {
                show(make());
                stage.runFor(1.5f);  // a cycle of every animation
            }
        }
    }
    EXPECT_EQ(missingArt(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, ScreenArt, ::testing::Values(false, true), languageName);

}  // namespace
