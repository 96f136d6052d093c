// BridgeCommand: one command text for the platform shell, and its reading back.
//
// The text is a JSON object with the string members "group" and "func" and the
// object member "attr", written with one blank after each of the two top-level
// commas and after each comma between attr members, and no other blanks:
//     {"group":"share", "func":"qzone", "attr":{"isHelp":true, "levelTag":12}}
// String values are escaped as JSON strings (quotes, backslashes, control bytes), and
// ill-formed UTF-8 is replaced, so no field can break the command.
//
//     std::string text = BridgeCommand("about", "forward").withString("url", url).text();
//     if (auto cmd = BridgeCommand::parse(text)) open(cmd->stringAttr("url").value_or(""));
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class BridgeCommand {
  public:
    using Value = std::variant<std::string, bool, long long>;

    BridgeCommand(std::string group, std::string func);

    // Appends an attr member (a key given twice is written twice, in order).
    BridgeCommand& withString(std::string key, std::string_view value);
    BridgeCommand& withBool(std::string key, bool value);
    BridgeCommand& withInt(std::string key, long long value);

    [[nodiscard]] std::string text() const;

    [[nodiscard]] const std::string& group() const { return group_; }
    [[nodiscard]] const std::string& func() const { return func_; }
    [[nodiscard]] const std::vector<std::pair<std::string, Value>>& attrs() const { return attrs_; }
    // The first attr member of that name and type.
    [[nodiscard]] std::optional<std::string> stringAttr(std::string_view key) const;
    [[nodiscard]] std::optional<bool> boolAttr(std::string_view key) const;
    [[nodiscard]] std::optional<long long> intAttr(std::string_view key) const;

    // Reads a command text (any JSON blanks allowed). Nullopt when it is not an object
    // with string "group" and "func" and an object "attr" of strings, booleans and
    // integers.
    [[nodiscard]] static std::optional<BridgeCommand> parse(std::string_view json);
    // A JSON string literal, quotes included.
    [[nodiscard]] static std::string quoted(std::string_view text);

  private:
    template <class T>
    [[nodiscard]] std::optional<T> attrOf(std::string_view key) const;

    std::string group_;
    std::string func_;
    std::vector<std::pair<std::string, Value>> attrs_;
};
