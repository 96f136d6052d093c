#include "desktop/Json.hpp"

#include <cstdio>

#include "app/BridgeCommand.hpp"

namespace knotwork {

// One way to write a JSON string in the whole program: the bridge's, which also
// turns bytes that are not UTF-8 into U+FFFD.
std::string jsonString(const std::string& text) {
    return BridgeCommand::quoted(text);
}

JsonObject& JsonObject::raw(const std::string& key, const std::string& json) {
    if (body_.size() > 1) body_ += ',';
    body_ += jsonString(key) + ":" + json;
    return *this;
}

JsonObject& JsonObject::add(const std::string& key, const std::string& value) {
    return raw(key, jsonString(value));
}

JsonObject& JsonObject::add(const std::string& key, long long value) {
    return raw(key, std::to_string(value));
}

JsonObject& JsonObject::add(const std::string& key, bool value) {
    return raw(key, value ? "true" : "false");
}

JsonObject& JsonObject::add(const std::string& key, double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return raw(key, buf);
}

}  // namespace knotwork
