#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mallard {

class JsonDocument;

enum class JsonKind : uint8_t { Null, Boolean, String, Array, Object, Integer, Unsigned, Float };

// One value as a JsonDocument stores it.
struct JsonNode {
    JsonKind kind = JsonKind::Null;
    uint32_t keyOffset = 0, keyLength = 0; // a member's key, in the document's text
    uint32_t first = 0, count = 0;         // containers: their children; strings: where they are in the text
    uint64_t bits = 0;                     // a boolean, int64, uint64 or double, by kind

    static JsonNode of(JsonKind kind, uint64_t bits = 0) { return {kind, 0, 0, 0, 0, bits}; }
    static JsonNode text(uint32_t offset, uint32_t length) { return {JsonKind::String, 0, 0, offset, length, 0}; }
    int64_t integer() const { return std::bit_cast<int64_t>(bits); }
    double number() const { return std::bit_cast<double>(bits); }
};

// A value in a JsonDocument: a small handle, valid while its document lives. It answers what scene files ask of a
// value, with the library's meanings: integers are signed or unsigned as the library reads them, an object's
// members come in the order of their keys, and numbers convert as the library's get<T>() converts them.
class JsonValue {
public:
    bool isNull() const { return kind() == JsonKind::Null; }
    bool isBoolean() const { return kind() == JsonKind::Boolean; }
    bool isNumber() const { return kind() >= JsonKind::Integer; }
    bool isInteger() const { return kind() == JsonKind::Integer || kind() == JsonKind::Unsigned; }
    bool isUnsigned() const { return kind() == JsonKind::Unsigned; }
    bool isString() const { return kind() == JsonKind::String; }
    bool isArray() const { return kind() == JsonKind::Array; }
    bool isObject() const { return kind() == JsonKind::Object; }
    // "null", "boolean", "number", "string", "array" or "object", as the library names them in its messages.
    const char* typeName() const;

    // Elements of an array, members of an object (by key order); 0 for other values.
    size_t size() const;
    bool empty() const { return size() == 0; }
    JsonValue operator[](size_t i) const;
    std::string_view key(size_t i) const; // of member i of an object
    std::optional<JsonValue> find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key).has_value(); }

    bool boolean() const;
    std::string_view string() const;
    double toDouble() const;
    float toFloat() const;
    int64_t toInt64() const;
    uint64_t toUint64() const;

    // The value as the library's own type, and its text as the library writes it (for error messages).
    nlohmann::json toJson() const;
    std::string dump() const { return toJson().dump(); }

private:
    friend class JsonDocument;
    JsonValue(const JsonDocument& document, uint32_t index) : document_(&document), index_(index) {}
    const JsonNode& node() const;
    JsonKind kind() const { return node().kind; }

    const JsonDocument* document_;
    uint32_t index_;
};

// Parsed JSON held compactly: values in one array, strings in one buffer. Scene files hold thousands of small
// objects, which a tree of maps and strings would allocate one by one.
class JsonDocument {
public:
    // Parses the text as parseJson does, with the same errors for bad text (which it leaves to parseJson).
    static std::optional<JsonDocument> parse(std::string_view text, std::string& error);
    // The same document built from the library's value.
    static JsonDocument fromJson(const nlohmann::json& value);

    JsonValue root() const { return {*this, 0}; }

private:
    friend class JsonValue;
    friend class JsonDocumentBuilder;

    std::string_view textAt(uint32_t offset, uint32_t length) const { return {text_.data() + offset, length}; }

    std::string text_; // the strings and keys (when parsed, the source text, which holds them)
    std::vector<JsonNode> nodes_;
    std::vector<uint32_t> children_;
};

} // namespace mallard
