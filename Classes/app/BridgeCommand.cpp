/*
 * Turns a command into the JSON text for the platform shell and reads such a text back. On the way
 * out, the with... calls append attr members to a vector, and text() walks it in order, passing
 * each string through quoted(). On the way in, parse() drives a Reader, a cursor over the caller's
 * text, and builds a command only once the whole text has been accepted. Both ways keep the order
 * of the attr members and any repeated keys, and the typed getters search them by name and type.
 */
#include "app/BridgeCommand.hpp"

#include <cstdio>

#include "app/Utf8.hpp"

namespace {

// A small recursive-descent reader for the command texts: objects, strings,
// true/false and integers are all a command can hold.
class Reader {
  public:
    // Holds a view, not a copy: the text must outlive the reader. The strings it returns are
    // copies.
    explicit Reader(std::string_view text) : text_(text) {}

    bool atEnd() {
        skipBlanks();
        return at_ == text_.size();
    }

    // On a mismatch only blanks are passed over, so the caller can test for another character at
    // the same spot, as parse() does with ',' and '}'.
    bool consume(char c) {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool peek(char c) {
        skipBlanks();
        return at_ < text_.size() && text_[at_] == c;
    }

    // Decodes a quoted string. Nullopt means no opening quote, no closing quote, a raw control
    // byte or a bad escape; the cursor may then stand mid-string, so the caller has to give up
    // rather than retry.
    std::optional<std::string> string() {
        if (!consume('"')) return std::nullopt;
        std::string out;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return std::nullopt;
            const char e = text_[at_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    auto unit = hex4();
                    if (!unit) return std::nullopt;
                    char32_t c32 = *unit;
                    if (c32 >= 0xD800 && c32 <= 0xDBFF) {
                        if (at_ + 1 >= text_.size() || text_[at_] != '\\' || text_[at_ + 1] != 'u')
                            return std::nullopt;
                        at_ += 2;
                        auto low = hex4();
                        if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
                        c32 = 0x10000 + ((c32 - 0xD800) << 10) + (*low - 0xDC00);
                    } else if (c32 >= 0xDC00 && c32 <= 0xDFFF) {
                        return std::nullopt;
                    }
                    Utf8::append(out, c32);
                    break;
                }
                default:
                    return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // Blanks are skipped first because word() and integer() look straight at the cursor. word()
    // leaves the cursor alone on a mismatch, so a number reaches integer() intact.
    std::optional<BridgeCommand::Value> scalar() {
        skipBlanks();
        if (peek('"')) {
            auto s = string();
            if (!s) return std::nullopt;
            return BridgeCommand::Value(std::move(*s));
        }
        if (word("true")) return BridgeCommand::Value(true);
        if (word("false")) return BridgeCommand::Value(false);
        return integer();
    }

  private:
    void skipBlanks() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    // Compares a prefix only: in "truex" it takes true, and the x then fails parse()'s search for
    // a comma or brace. The substr cannot throw, as at_ never passes the end of the text.
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    // Needs at least one digit after the optional minus. 1.5 stops at the dot, which parse() then
    // refuses.
    std::optional<BridgeCommand::Value> integer() {
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        long long value = 0;
        std::size_t digits = 0;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            // Tested before the multiplication, as signed overflow is undefined. The bound is
            // 899999999999999999, so the largest result is 8999999999999999999, which fits a long
            // long, and so does its negation.
            if (value > (9'000'000'000'000'000'000LL - 9) / 10) return std::nullopt;  // far beyond any tag
            value = value * 10 + (text_[at_] - '0');
            ++at_, ++digits;
        }
        if (digits == 0) return std::nullopt;
        return BridgeCommand::Value(text_[start] == '-' ? -value : value);
    }

    std::optional<char32_t> hex4() {
        if (at_ + 4 > text_.size()) return std::nullopt;
        char32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            v <<= 4;
            if (h >= '0' && h <= '9')
                v |= static_cast<char32_t>(h - '0');
            else if (h >= 'a' && h <= 'f')
                v |= static_cast<char32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                v |= static_cast<char32_t>(h - 'A' + 10);
            else
                return std::nullopt;
        }
        return v;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

BridgeCommand::BridgeCommand(std::string group, std::string func)
    : group_(std::move(group)), func_(std::move(func)) {}

BridgeCommand& BridgeCommand::withString(std::string key, std::string_view value) {
    attrs_.emplace_back(std::move(key), Value(std::string(value)));
    return *this;
}

BridgeCommand& BridgeCommand::withBool(std::string key, bool value) {
    attrs_.emplace_back(std::move(key), Value(value));
    return *this;
}

BridgeCommand& BridgeCommand::withInt(std::string key, long long value) {
    attrs_.emplace_back(std::move(key), Value(value));
    return *this;
}

std::string BridgeCommand::text() const {
    std::string out = "{\"group\":" + quoted(group_) + ", \"func\":" + quoted(func_) + ", \"attr\":{";
    bool first = true;
    for (const auto& [key, value] : attrs_) {
        if (!first) out += ", ";
        first = false;
        out += quoted(key);
        out += ':';
        // The last branch calls std::get, which throws on any other type: a fourth type in Value
        // needs a branch of its own here.
        if (const auto* s = std::get_if<std::string>(&value))
            out += quoted(*s);
        else if (const auto* b = std::get_if<bool>(&value))
            out += *b ? "true" : "false";
        else
            out += std::to_string(std::get<long long>(value));
    }
    out += "}}";
    return out;
}

std::string BridgeCommand::quoted(std::string_view text) {
    const std::string safe = Utf8::sanitized(text);
    std::string out = "\"";
    out.reserve(safe.size() + 2);
    for (const char c : safe) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

template <class T>
std::optional<T> BridgeCommand::attrOf(std::string_view key) const {
    // A member of the right name but another type is passed over: after withBool("a",
    // true).withInt("a", 5), intAttr("a") gives 5.
    for (const auto& [name, value] : attrs_)
        if (name == key)
            if (const T* v = std::get_if<T>(&value)) return *v;
    return std::nullopt;
}

std::optional<std::string> BridgeCommand::stringAttr(std::string_view key) const {
    return attrOf<std::string>(key);
}
std::optional<bool> BridgeCommand::boolAttr(std::string_view key) const {
    return attrOf<bool>(key);
}
std::optional<long long> BridgeCommand::intAttr(std::string_view key) const {
    return attrOf<long long>(key);
}

// One pass that gives up at the first mismatch. Top-level members may come in any order; a
// repeated group or func replaces the earlier one, while a second attr is refused.
std::optional<BridgeCommand> BridgeCommand::parse(std::string_view json) {
    Reader in(json);
    if (!in.consume('{')) return std::nullopt;
    std::optional<std::string> group, func;
    std::vector<std::pair<std::string, Value>> attrs;
    bool sawAttr = false;
    // An empty object skips the loop. Inside it a comma must be followed by another member, since
    // string() fails on a brace.
    if (!in.peek('}')) {
        do {
            auto key = in.string();
            if (!key || !in.consume(':')) return std::nullopt;
            if (*key == "attr") {
                if (sawAttr || !in.consume('{')) return std::nullopt;
                sawAttr = true;
                if (!in.peek('}')) {
                    do {
                        auto name = in.string();
                        if (!name || !in.consume(':')) return std::nullopt;
                        auto value = in.scalar();
                        if (!value) return std::nullopt;
                        attrs.emplace_back(std::move(*name), std::move(*value));
                    } while (in.consume(','));
                }
                if (!in.consume('}')) return std::nullopt;
            } else {
                auto value = in.string();
                if (!value) return std::nullopt;
                if (*key == "group")
                    group = std::move(value);
                else if (*key == "func")
                    func = std::move(value);
                // Other string members are tolerated and dropped.
            }
        } while (in.consume(','));
    }
    // atEnd() refuses text after the closing brace, and sawAttr tells an empty attr object, which
    // is accepted, from an absent one.
    if (!in.consume('}') || !in.atEnd() || !group || !func || !sawAttr) return std::nullopt;
    BridgeCommand command(std::move(*group), std::move(*func));
    command.attrs_ = std::move(attrs);
    return command;
}
