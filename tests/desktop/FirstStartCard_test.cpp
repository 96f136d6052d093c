// The desktop's first start: a small card says H shows the keys, once, and goes by
// itself, with H or with the first tap.
#include "desktop/FirstStartCard.hpp"

#include <gtest/gtest.h>

#include "stage/platform/MemorySettingsStore.hpp"

namespace {

TEST(FirstStartCard, ComesOnTheFirstStartOnlyAndGoesByItselfOrWithH) {
    stage::MemorySettingsStore store;
    {
        stage::SdlApp host({});
        knotwork::showKeysCardOnFirstStart(host, store, /*chinese*/ false);
        ASSERT_TRUE(host.notice().isShown());
        EXPECT_NE(host.notice().text().find("press H"), std::string::npos) << host.notice().text();
        host.notice().tick(knotwork::kKeysCardSeconds - 0.1);
        EXPECT_TRUE(host.notice().isShown());
        host.notice().tick(0.2);
        EXPECT_FALSE(host.notice().isShown()) << "gone by itself";
    }
    EXPECT_TRUE(store.getBoolForKey(knotwork::kKeysCardShownKey, false));
    {
        stage::SdlApp host({});
        knotwork::showKeysCardOnFirstStart(host, store, false);
        EXPECT_FALSE(host.notice().isShown()) << "the second start says nothing";
    }

    stage::MemorySettingsStore fresh;
    stage::SdlApp host({});
    knotwork::showKeysCardOnFirstStart(host, fresh, /*chinese*/ true);
    EXPECT_NE(host.notice().text().find("按 H"), std::string::npos) << host.notice().text();
    host.keyAction(stage::KeyAction::Help);
    EXPECT_FALSE(host.notice().isShown()) << "H shows the keys in its place";
    EXPECT_TRUE(host.help().isShown());
}

// It lies over the lower half of the screen, where a dialog the first tap opens has
// its buttons: that tap takes it away, a finger still down does not.
TEST(FirstStartCard, GoesWithTheFirstTap) {
    stage::MemorySettingsStore store;
    stage::SdlApp host({});
    knotwork::showKeysCardOnFirstStart(host, store, /*chinese*/ false);
    host.touches(stage::TouchPhase::Began, {{0, {450, 580}}});
    EXPECT_TRUE(host.notice().isShown()) << "a finger still down";
    host.touches(stage::TouchPhase::Ended, {{0, {450, 580}}});
    EXPECT_FALSE(host.notice().isShown());
}

}  // namespace
