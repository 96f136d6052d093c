// LevelLookup: the three facts about levels that the application services need (the
// level being played, the highest opened level, and whether a layer is a level),
// behind one seam, because the level framework is built on top of these services.
//
// Until the level framework installs its own answers, the two tags are read from
// the level registry's settings keys and no layer counts as a level.
//
//     LevelLookup::install({
//         [] { return LevelControler::shareControler()->getCurrentLevelTag(); },
//         [] { return LevelControler::shareControler()->getLastLevelTag(); },
//         [](stage::Node* layer) -> std::optional<int> {
//             auto* level = dynamic_cast<GameScene*>(layer);
//             return level ? std::optional<int>(level->getLevelTag()) : std::nullopt;
//         }});
#pragma once

#include <functional>
#include <optional>

namespace stage {
class Node;
}

class LevelLookup {
  public:
    struct Hooks {
        std::function<int()> currentLevelTag;
        std::function<int()> lastLevelTag;
        // The level tag of `layer` when it is a level, nullopt otherwise.
        std::function<std::optional<int>(stage::Node* layer)> levelTagOf;
    };

    [[nodiscard]] static int currentLevelTag();
    [[nodiscard]] static int lastLevelTag();
    [[nodiscard]] static std::optional<int> levelTagOf(stage::Node* layer);

    // Replaces the answers given; empty functions keep the current ones.
    static void install(Hooks hooks);
    static void restoreDefaults();
};
