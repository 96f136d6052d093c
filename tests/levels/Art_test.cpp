// Every picture the levels and their dialogs ask for is in the sheets and files: each
// screen is opened in both languages and no sprite may come up as a placeholder.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "stage/scene/Scene.hpp"

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

class Art : public GameFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override { setChinese(GetParam()); }
};

TEST_P(Art, EveryPictureOfTheLevelsAndTheirDialogsExists) {
    const auto close = [&] {
        tapAt(-188, -214);
        stage.step();
    };
    GameScene* level = startLevel(1);  // with its guide
    tapAt(-280, -250);
    tapAt(-55, 272);  // the help row and its caption
    runFor(1);
    level->getPanelLayer()->storeCallback(nullptr);  // the video store
    stage.step();
    close();
    tapAt(-138, 273);  // the remove-ads store
    stage.step();
    close();
    config().setScore(0);
    tapAt(-219, 273.5f);  // lack of coins
    stage.step();
    tapAt(127, -80);
    level->showMenu();
    stage.step();
    level->hideMenu();
    level->getStone()->setPosition(level->getCar()->getPosition() + stage::Vec2(0, -10));
    level->carCollisionStone();
    runFor(2);  // the crash and the failure dialog
    level->gameWin(nullptr, nullptr);
    stage.step();

    config().setIsRemoveAD(true);
    config().setIsHidden(true);  // the other panel buttons
    startLevel(0);
    config().setIsHidden(false);
    startLevel(0);
    runFor(0.5f);

    EXPECT_TRUE(missingArt().empty()) << "missing: " << joined(missingArt());
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, Art, ::testing::Values(false, true),
                         [](const auto& p) { return std::string(p.param ? "Chinese" : "English"); });

}  // namespace
