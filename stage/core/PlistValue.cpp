/*
 * Parses a property list in two steps: pugixml builds a document tree, then convert() walks it
 * recursively and moves each finished value into its parent. The source text travels along because
 * pugixml reports byte offsets, which become line and column in the error messages. The first
 * error ends the walk and no partial value is returned. The accessors accept a value of another
 * type and answer with a fallback, an empty constant or null.
 */
#include "stage/core/PlistValue.hpp"

#include <algorithm>
#include <cstdlib>
#include <pugixml.hpp>

namespace stage {

namespace {

// The accessors return references, so what they give for a value of another type must outlive the
// call.
const std::string kEmptyString;
const PlistValue::Array kEmptyArray;
const PlistValue::Dict kEmptyDict;

// "line L, column C (offset N)" for a byte offset into `text` (lines and columns
// count from 1; columns count bytes).
std::string describePosition(const std::string& text, std::ptrdiff_t offset) {
    // A negative offset means pugixml could not tell the position.
    if (offset < 0) return "an unknown position";
    const std::size_t end = std::min(static_cast<std::size_t>(offset), text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < end; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1) + " (offset " +
           std::to_string(offset) + ")";
}

// Writes `out` only on success. On failure the innermost call has set `error`, and the callers
// just pass false up.
bool convert(const pugi::xml_node& node, const std::string& document, int depth, PlistValue* out,
             std::string* error) {
    const std::string tag = node.name();
    // Points at `where`: the element at fault, which may be a child of this one.
    auto fail = [&](const std::string& what, const pugi::xml_node& where) {
        if (error) *error = what + " at " + describePosition(document, where.offset_debug());
        return false;
    };
    // The top element has depth 0, so 128 nested containers pass and the 129th is refused before
    // recursing into it. Plain values are not limited.
    if ((tag == "dict" || tag == "array") && depth >= kMaxPlistDepth) return fail("nesting too deep", node);
    if (tag == "dict") {
        PlistValue::Dict dict;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Comments and other nodes that are not elements may stand between keys and values.
            if (child.type() != pugi::node_element) continue;
            if (std::string(child.name()) != "key") return fail("expected <key> in <dict>", child);
            std::string key = child.text().get();
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            if (!value) return fail("key '" + key + "' has no value", child);
            PlistValue v;
            if (!convert(value, document, depth + 1, &v, error)) return false;
            // Duplicate keys are all kept here; find() returns the first of them.
            dict.emplace_back(std::move(key), std::move(v));
            // Continues from the value, so that the loop's step moves on to the next key.
            child = value;
        }
        *out = PlistValue(std::move(dict));
    } else if (tag == "array") {
        PlistValue::Array array;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            PlistValue v;
            if (!convert(child, document, depth + 1, &v, error)) return false;
            array.push_back(std::move(v));
        }
        *out = PlistValue(std::move(array));
    } else if (tag == "string") {
        *out = PlistValue(std::string(node.text().get()));
    } else if (tag == "integer") {
        const char* text = node.text().get();
        char* end = nullptr;
        const long long v = std::strtoll(text, &end, 10);
        // Fails only when no number could be read at all: "12px" gives 12, since strtoll stops at
        // the first character that does not belong.
        if (end == text) return fail("bad <integer>", node);
        *out = PlistValue(static_cast<std::int64_t>(v));
    } else if (tag == "real") {
        const char* text = node.text().get();
        char* end = nullptr;
        const double v = std::strtod(text, &end);
        if (end == text) return fail("bad <real>", node);
        *out = PlistValue(v);
    } else if (tag == "true" || tag == "false") {
        *out = PlistValue(tag == "true");
    } else {
        return fail("unsupported element <" + tag + ">", node);
    }
    return true;
}

}  // namespace

const std::string& PlistValue::asString() const {
    const auto* s = std::get_if<std::string>(&v_);
    return s ? *s : kEmptyString;
}
const PlistValue::Array& PlistValue::asArray() const {
    const auto* a = std::get_if<Array>(&v_);
    return a ? *a : kEmptyArray;
}
const PlistValue::Dict& PlistValue::asDict() const {
    const auto* d = std::get_if<Dict>(&v_);
    return d ? *d : kEmptyDict;
}

std::int64_t PlistValue::asInt(std::int64_t fallback) const {
    if (const auto* i = std::get_if<std::int64_t>(&v_)) return *i;
    if (const auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    // The bounds lie just inside the 64-bit limits of about 9.22e18; a real beyond them yields the
    // fallback.
    if (const auto* d = std::get_if<double>(&v_)) {
        // Out of range (and NaN) would be undefined behaviour in the cast.
        if (*d >= -9.2e18 && *d <= 9.2e18) return static_cast<std::int64_t>(*d);
    }
    return fallback;
}

double PlistValue::asNumber(double fallback) const {
    if (const auto* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v_)) return *d;
    if (const auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (const auto* s = std::get_if<std::string>(&v_)) {
        char* end = nullptr;
        const double v = std::strtod(s->c_str(), &end);
        // A leading number is enough: "1.5s" gives 1.5, while "abc" gives the fallback.
        if (end != s->c_str()) return v;
    }
    return fallback;
}

bool PlistValue::asBool(bool fallback) const {
    if (const auto* b = std::get_if<bool>(&v_)) return *b;
    // Any number but zero is true, so 0.5 is too. A string gets the fallback even if it is
    // numeric, unlike in asNumber().
    if (isInt() || isReal()) return asNumber() != 0;
    return fallback;
}

// Searches linearly, and the pointer refers into this value, so it is good only while the
// dictionary is unchanged.
const PlistValue* PlistValue::find(const std::string& key) const {
    const auto* d = std::get_if<Dict>(&v_);
    if (!d) return nullptr;
    for (const auto& [k, v] : *d)
        if (k == key) return &v;
    return nullptr;
}

// `error` may be null, and it is left untouched on success.
std::optional<PlistValue> parsePlist(const std::string& xml, std::string* error) {
    pugi::xml_document doc;
    // A text of blanks only (<string> </string>) is kept, not dropped as layout.
    const pugi::xml_parse_result result =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) {
        if (error) *error = std::string(result.description()) + " at " + describePosition(xml, result.offset);
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("plist");
    if (!root) {
        if (error) *error = "no <plist> element at " + describePosition(xml, 0);
        return std::nullopt;
    }
    pugi::xml_node top = root.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    // A <plist> without any element counts as an empty dictionary, not as an error. Elements after
    // the first are not read.
    if (!top) return PlistValue(PlistValue::Dict{});
    PlistValue value;
    if (!convert(top, xml, 0, &value, error)) return std::nullopt;
    return value;
}

}  // namespace stage
