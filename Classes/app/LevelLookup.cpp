/*
 * Routes level questions through one replaceable set of functions, which starts out with answers
 * that read the settings store anew on each call and give 1 when a key is absent.
 */
#include "app/LevelLookup.hpp"

#include "app/GameConfig.hpp"
#include "stage/platform/SettingsStore.hpp"

namespace {

LevelLookup::Hooks defaults() {
    return {
        [] { return stage::SettingsStore::shared().getIntegerForKey(GameConfig::kKeyCurrentLevel, 1); },
        [] { return stage::SettingsStore::shared().getIntegerForKey(GameConfig::kKeyLastLevel, 1); },
        [](stage::Node*) -> std::optional<int> { return std::nullopt; },
    };
}

LevelLookup::Hooks& hooks() {
    static LevelLookup::Hooks installed = defaults();
    return installed;
}

}  // namespace

int LevelLookup::currentLevelTag() {
    return hooks().currentLevelTag();
}

int LevelLookup::lastLevelTag() {
    return hooks().lastLevelTag();
}

// A null layer is answered here, so an installed function never receives one.
std::optional<int> LevelLookup::levelTagOf(stage::Node* layer) {
    return layer ? hooks().levelTagOf(layer) : std::nullopt;
}

// Installing only levelTagOf, for example, leaves both tag functions as they were.
void LevelLookup::install(Hooks given) {
    Hooks& h = hooks();
    if (given.currentLevelTag) h.currentLevelTag = std::move(given.currentLevelTag);
    if (given.lastLevelTag) h.lastLevelTag = std::move(given.lastLevelTag);
    if (given.levelTagOf) h.levelTagOf = std::move(given.levelTagOf);
}

void LevelLookup::restoreDefaults() {
    hooks() = defaults();
}
