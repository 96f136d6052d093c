/*
 * Draws random numbers from one generator shared by the whole program, seeded from the clock or
 * from a fixed seed that takes precedence.
 */
#include "levels/framework/GameRandom.hpp"

#include <random>

#include "stage/platform/Platform.hpp"
#include "stage/scene/Director.hpp"

namespace {

std::mt19937& engine() {
    static std::mt19937 generator;
    return generator;
}

std::optional<std::uint32_t>& fixedSeed() {
    static std::optional<std::uint32_t> value;
    return value;
}

}  // namespace

float GameRandom::next() {
    // generate_canonical may round up to 1.0 on some libraries: keep it inside [0, 1).
    const float r = std::generate_canonical<float, 24>(engine());
    return r < 1.0f ? r : 0.0f;
}

void GameRandom::seed(std::uint32_t value) {
    engine().seed(value);
}

void GameRandom::seedWithClock() {
    if (fixedSeed()) {
        seed(*fixedSeed());
        return;
    }
    // Whole seconds: two levels created within the same second draw the same sequence.
    const auto seconds = stage::Director::shared().platform().timeOfDay().seconds;
    seed(static_cast<std::uint32_t>(seconds));
}

// Stores the seed without applying it; the next seedWithClock() does.
void GameRandom::fixSeed(std::optional<std::uint32_t> value) {
    fixedSeed() = value;
}
