/*
 * Keeps one process-wide pointer to the installed watcher and falls back to a silent default.
 */
#include "app/GameEvents.hpp"

namespace {
GameEvents g_silent;
GameEvents* g_watcher = nullptr;
}  // namespace

GameEvents& gameEvents() {
    return g_watcher ? *g_watcher : g_silent;
}

GameEvents* setGameEvents(GameEvents* watcher) {
    GameEvents* old = g_watcher;
    g_watcher = watcher;
    return old;
}
