// PlistValue: one value of an XML property list: dictionaries (keys in document
// order), arrays, strings, integers, reals and booleans.
//
//     auto sheet = parsePlist(text, &error);      // nullopt when malformed
//     const PlistValue* frames = sheet.find("frames");
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace stage {

class PlistValue {
  public:
    using Array = std::vector<PlistValue>;
    using Dict = std::vector<std::pair<std::string, PlistValue>>;

    PlistValue() = default;
    explicit PlistValue(bool b) : v_(b) {}
    explicit PlistValue(std::int64_t i) : v_(i) {}
    explicit PlistValue(double d) : v_(d) {}
    explicit PlistValue(std::string s) : v_(std::move(s)) {}
    explicit PlistValue(Array a) : v_(std::move(a)) {}
    explicit PlistValue(Dict d) : v_(std::move(d)) {}

    [[nodiscard]] bool isNull() const { return v_.index() == 0; }
    [[nodiscard]] bool isBool() const { return std::holds_alternative<bool>(v_); }
    [[nodiscard]] bool isInt() const { return std::holds_alternative<std::int64_t>(v_); }
    [[nodiscard]] bool isReal() const { return std::holds_alternative<double>(v_); }
    [[nodiscard]] bool isString() const { return std::holds_alternative<std::string>(v_); }
    [[nodiscard]] bool isArray() const { return std::holds_alternative<Array>(v_); }
    [[nodiscard]] bool isDict() const { return std::holds_alternative<Dict>(v_); }

    [[nodiscard]] const std::string& asString() const;
    [[nodiscard]] const Array& asArray() const;
    [[nodiscard]] const Dict& asDict() const;
    // Integers (exact), reals (truncated), booleans; `fallback` otherwise.
    [[nodiscard]] std::int64_t asInt(std::int64_t fallback = 0) const;
    // Integers, reals, booleans and numeric strings; `fallback` otherwise.
    [[nodiscard]] double asNumber(double fallback = 0) const;
    [[nodiscard]] bool asBool(bool fallback = false) const;

    // Dictionary lookup; null when this is not a dictionary or the key is absent.
    [[nodiscard]] const PlistValue* find(const std::string& key) const;

  private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Dict> v_;
};

// Containers nest at most this deep, so that hostile input cannot exhaust the stack.
inline constexpr int kMaxPlistDepth = 128;

// Parses an XML property list. On malformed input: nullopt, and `error` names the
// problem and where it is ("... at line 3, column 7 (offset 52)").
std::optional<PlistValue> parsePlist(const std::string& xml, std::string* error);

}  // namespace stage
