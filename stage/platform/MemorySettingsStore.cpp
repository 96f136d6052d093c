/*
 * Keeps typed values in a map and tracks flushes without writing anywhere.
 */
#include "stage/platform/MemorySettingsStore.hpp"

namespace stage {

bool MemorySettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // A key last set as an int yields the default here, as get_if() gives null for the other type.
    const bool* b = std::get_if<bool>(&found->second);
    return b ? *b : defaultValue;
}

int MemorySettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const int* i = std::get_if<int>(&found->second);
    return i ? *i : defaultValue;
}

void MemorySettingsStore::setBoolForKey(const std::string& key, bool value) {
    values_[key] = value;
    unflushed_ = true;
}

void MemorySettingsStore::setIntegerForKey(const std::string& key, int value) {
    values_[key] = value;
    unflushed_ = true;
}

bool MemorySettingsStore::flush() {
    // Inside a batch the flush is not counted and unflushed_ stays set, so a test sees the change
    // as still pending.
    if (inBatch()) return true;
    ++flushes_;
    unflushed_ = false;
    return true;
}

void MemorySettingsStore::reset() {
    values_.clear();
    flushes_ = 0;
    unflushed_ = false;
}

}  // namespace stage
