/*
 * Hands out the installed store, or an in-memory one built when first needed.
 */
#include "stage/platform/SettingsStore.hpp"

#include "stage/platform/MemorySettingsStore.hpp"

namespace stage {

namespace {

SettingsStore* g_installed = nullptr;

MemorySettingsStore& builtInStore() {
    static MemorySettingsStore store;
    return store;
}

}  // namespace

SettingsStore& SettingsStore::shared() {
    return g_installed ? *g_installed : builtInStore();
}

void SettingsStore::setShared(SettingsStore* store) {
    // The store being replaced is neither flushed nor deleted here.
    g_installed = store;
}

}  // namespace stage
