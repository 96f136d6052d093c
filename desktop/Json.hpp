// Json: building one JSON object on one line, as the trace writes them.
//
//     JsonObject o;
//     o.add("t", 1.5, 3).add("ev", "scene").add("name", "MainScene");
//     o.text();   // {"t":1.500,"ev":"scene","name":"MainScene"}
#pragma once

#include <string>

namespace knotwork {

// `text` as a JSON string literal, quotes included. Bytes that are not valid UTF-8
// become U+FFFD, so the result is always valid JSON.
[[nodiscard]] std::string jsonString(const std::string& text);

class JsonObject {
  public:
    JsonObject& add(const std::string& key, const std::string& value);
    JsonObject& add(const std::string& key, const char* value) { return add(key, std::string(value)); }
    JsonObject& add(const std::string& key, long long value);
    JsonObject& add(const std::string& key, int value) { return add(key, static_cast<long long>(value)); }
    JsonObject& add(const std::string& key, bool value);
    // A number with a fixed count of decimals.
    JsonObject& add(const std::string& key, double value, int decimals);
    [[nodiscard]] std::string text() const { return body_ + "}"; }

  private:
    JsonObject& raw(const std::string& key, const std::string& json);
    std::string body_ = "{";
};

}  // namespace knotwork
