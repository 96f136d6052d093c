#include "app/DMScoreManager.hpp"

#include <climits>

#include "app/GameConfig.hpp"
#include "stage/core/Log.hpp"
#include "stage/platform/Platform.hpp"
#include "stage/platform/SettingsStore.hpp"
#include "stage/scene/Director.hpp"

namespace {

// Made while the library loads, before any entry point can run.
DMScoreManager g_manager;

}  // namespace

DMScoreManager* DMScoreManager::shareDMScoreManager() {
    return &g_manager;
}

void DMScoreManager::updata(int total) {
    GameConfig* config = GameConfig::shareConfig();
    const int previous = config->getDMScore();
    // In 64 bits: a tampered negative stored total must not overflow the difference.
    long long fresh = static_cast<long long>(total) - previous;
    if (fresh < 1) return;
    if (fresh > INT_MAX) {
        stage::log("ad wall: %lld new points are more than one credit can hold; %d credited", fresh, INT_MAX);
        fresh = INT_MAX;
    }
    bool gift = false;
    {
        // The credit, the gift and the new total are one save: a kill between them
        // must not credit the same points again at the next report.
        const stage::SettingsStore::Batch oneSave(stage::SettingsStore::shared());
        config->addScore(static_cast<int>(fresh));
        gift = !config->getIsRemoveAD() && previous == 0;
        if (gift) config->setIsRemoveAD(true);
        config->setDMScore(total);
    }
    if (gift) stage::Director::shared().platform().messageBox(kGiftText, kGiftTitle);
}
