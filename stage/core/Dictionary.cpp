/*
 * Keeps the entries in a vector, which gives their order, and a hash index from each key to its
 * position there; setting and removing have to keep the two in step. Property-list values are
 * converted by mutual recursion between toObject() and the two container builders. Each new object
 * is autoreleased, and the container it is added to holds the reference that keeps it.
 */
#include "stage/core/Dictionary.hpp"

#include <climits>

#include "stage/core/Array.hpp"
#include "stage/core/Bool.hpp"
#include "stage/core/Double.hpp"
#include "stage/core/Integer.hpp"
#include "stage/core/PlistValue.hpp"
#include "stage/core/String.hpp"

namespace stage {

namespace {

Object* toObject(const PlistValue& value);

Array* toArray(const PlistValue::Array& items) {
    Array* array = Array::create();
    for (const PlistValue& item : items) array->addObject(toObject(item));
    return array;
}

Dictionary* toDictionary(const PlistValue::Dict& entries) {
    Dictionary* dict = Dictionary::create();
    // A key that occurs twice keeps its first position but ends with the last value.
    for (const auto& [key, value] : entries) dict->setObject(toObject(value), key);
    return dict;
}

Object* toObject(const PlistValue& value) {
    if (value.isDict()) return toDictionary(value.asDict());
    if (value.isArray()) return toArray(value.asArray());
    if (value.isString()) return String::create(value.asString());
    if (value.isBool()) return Bool::create(value.asBool());
    if (value.isReal()) return Double::create(value.asNumber());
    if (value.isInt()) {
        const auto i = value.asInt();
        // 3000000000 does not fit a 32-bit int, so it becomes the String "3000000000" instead of
        // being cut.
        if (i >= INT_MIN && i <= INT_MAX) return Integer::create(static_cast<int>(i));
        return String::create(std::to_string(i));
    }
    return nullptr;
}

}  // namespace

Dictionary* Dictionary::createWithEntries(const PlistValue::Dict& entries) {
    return toDictionary(entries);
}

void Dictionary::setObject(Object* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    const auto found = index_.find(key);
    if (found != index_.end()) {
        // Ref assignment retains the new value before releasing the old one.
        entries_[found->second].second = object;
        return;
    }
    // The size before the append is the position the new entry is about to take.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, object);
}

Object* Dictionary::objectForKey(const std::string& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : entries_[found->second].second.get();
}

bool Dictionary::removeObjectForKey(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    const std::size_t at = found->second;
    index_.erase(found);
    // Take the reference out first: the value's destructor may look at this dictionary.
    const Ref<Object> removed = std::move(entries_[at].second);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // Entries behind the gap moved down by one: removing b from a, b, c leaves c at 1.
    for (std::size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return true;
}

void Dictionary::removeAllObjects() {
    // The values are released when this local dies, after both members are already empty.
    std::vector<Entry> removed;
    removed.swap(entries_);
    index_.clear();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
}

}  // namespace stage
