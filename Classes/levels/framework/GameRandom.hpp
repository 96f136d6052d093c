// GameRandom: the game's random numbers (the clouds' sway, and whatever a level
// draws). Every level seeds it with the clock as it is created; a host that wants
// reproducible runs fixes the seed once, and every later seeding uses that seed.
//
//     GameRandom::fixSeed(42);          // the desktop's --seed 42
//     GameRandom::seedWithClock();      // a level's init: seeds 42 again
//     float r = GameRandom::next();     // [0, 1)
#pragma once

#include <cstdint>
#include <optional>

class GameRandom {
  public:
    // A uniform number in [0, 1).
    [[nodiscard]] static float next();
    static void seed(std::uint32_t value);
    // The current time in seconds, or the fixed seed when one is set.
    static void seedWithClock();
    // nullopt goes back to the clock.
    static void fixSeed(std::optional<std::uint32_t> value);
};
