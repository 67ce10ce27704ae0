/*
 * Turns JSON text or a library value into a flat document: a vector of nodes, a vector of child
 * indices and one string holding the characters of keys and strings, which nodes refer to by
 * offset and length. parse() tries PlainReader first and, when that gives up, has parseJson() read
 * the text again and copies its result through fromJson(). Both routes append through
 * JsonDocumentBuilder, so they share one layout and one key order. JsonValue then walks the result
 * with a document and a node index, following child indices on demand.
 */
#include "platform/io/JsonDocument.h"

#include "platform/io/JsonParser.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>

namespace mallard {

// Appends values in reading order: a container's children gather on a stack until it closes, then move to the
// document's child list, an object's sorted by key. Refuses a key given twice (the reader then leaves the text to
// the library's parser, which names it).
class JsonDocumentBuilder {
public:
    explicit JsonDocumentBuilder(JsonDocument& document) : document_(document) {}

    // Remembered until the next call and copied by add() into the nodes that follow. Array
    // elements may therefore carry an older key, which goes unread because JsonValue::key()
    // asserts an object.
    void key(uint32_t offset, uint32_t length) {
        keyOffset_ = offset;
        keyLength_ = length;
    }
    // The node joins the document at once, but its index waits in pending_ until the enclosing
    // container closes. The root is the first node added, at index 0.
    void add(JsonNode node) {
        node.keyOffset = keyOffset_;
        node.keyLength = keyLength_;
        pending_.push_back(static_cast<uint32_t>(document_.nodes_.size()));
        document_.nodes_.push_back(node);
    }
    // Adding the container first gives it its own key before the keys inside it replace the
    // remembered one.
    void open(JsonKind kind) {
        add(JsonNode::of(kind));
        // Taken after the container's own index was pushed, so firstPending points at its first
        // child to come.
        open_.push_back({pending_.back(), pending_.size()});
    }
    // Gives a container one unbroken run in children_, and leaves its own index pending as a child
    // of its parent. For [1,[2]] the nodes are 0 outer, 1 the number 1, 2 inner, 3 the number 2;
    // the inner close stores 3, the outer one then stores 1 and 2, so children_ is 3, 1, 2 and the
    // outer array has first 1 and count 2. After a false return the document is half built and
    // must be dropped.
    bool close() {
        const Open top = open_.back();
        open_.pop_back();
        const auto begin = pending_.begin() + static_cast<std::ptrdiff_t>(top.firstPending);
        JsonNode& node = document_.nodes_[top.node];
        if (node.kind == JsonKind::Object) {
            const auto keyOf = [this](uint32_t i) {
                const JsonNode& n = document_.nodes_[i];
                return document_.textAt(n.keyOffset, n.keyLength);
            };
            // Sorting by bytes matches the order of the library's own objects, and it puts equal
            // keys side by side, where adjacent_find can see them.
            std::sort(begin, pending_.end(), [&](uint32_t a, uint32_t b) { return keyOf(a) < keyOf(b); });
            if (std::adjacent_find(begin, pending_.end(),
                                   [&](uint32_t a, uint32_t b) { return keyOf(a) == keyOf(b); }) != pending_.end())
                return false;
        }
        node.first = static_cast<uint32_t>(document_.children_.size());
        node.count = static_cast<uint32_t>(pending_.end() - begin);
        document_.children_.insert(document_.children_.end(), begin, pending_.end());
        pending_.erase(begin, pending_.end());
        return true;
    }
    size_t depth() const { return open_.size(); }

private:
    struct Open {
        // An index rather than a pointer, because nodes_ may move its storage as it grows.
        uint32_t node;
        size_t firstPending;
    };
    JsonDocument& document_;
    std::vector<uint32_t> pending_;
    std::vector<Open> open_;
    uint32_t keyOffset_ = 0, keyLength_ = 0;
};

namespace {

using Kind = JsonKind;

// Reads the plain JSON that data files hold: strings without escapes or bytes past ASCII, numbers that fit
// their type. Anything else, bad text included, makes it give up, and the library's parser reads the text
// instead, with its exact errors; so what this accepts, it reads exactly as the library would.
class PlainReader {
public:
    PlainReader(std::string_view text, JsonDocumentBuilder& builder)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), builder_(builder) {}

    // A false result carries no reason and leaves the builder partly filled, so the caller has to
    // discard the document.
    bool read() {
        if (!value()) return false;
        skipSpace();
        // Text left over after the top-level value, as in "1 2", makes the read give up.
        return p_ == end_;
    }

private:
    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }

    bool value() {
        skipSpace();
        if (p_ == end_) return false;
        switch (*p_) {
        case '{':
            return object();
        case '[':
            return array();
        case '"': {
            uint32_t offset, length;
            if (!string(offset, length)) return false;
            builder_.add(JsonNode::text(offset, length));
            return true;
        }
        case 't':
            return literal("true", JsonNode::of(Kind::Boolean, 1));
        case 'f':
            return literal("false", JsonNode::of(Kind::Boolean, 0));
        case 'n':
            return literal("null", JsonNode::of(Kind::Null));
        default:
            // Any other character ends up here too, and number() refuses it at its first digit
            // check.
            return number();
        }
    }

    bool literal(std::string_view word, JsonNode node) {
        // The length is tested first so that the view cannot run past the end of the text.
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        builder_.add(node);
        return true;
    }

    // Expects p_ on the opening quote and leaves it after the closing one. With no escapes
    // allowed, the bytes between the quotes already are the value, so their place is enough and
    // nothing is copied.
    bool string(uint32_t& offset, uint32_t& length) {
        const char* start = ++p_;
        while (p_ != end_ && *p_ != '"') {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '\\' || c < 0x20 || c >= 0x80) return false;
            ++p_;
        }
        if (p_ == end_) return false;
        offset = static_cast<uint32_t>(start - begin_);
        length = static_cast<uint32_t>(p_ - start);
        ++p_;
        return true;
    }

    bool digits() {
        const char* start = p_;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9')
            ++p_;
        return p_ != start;
    }

    // Checks the grammar by hand first, because from_chars also takes forms that JSON forbids,
    // such as "inf" or "1.". A leading zero stands alone: for "012" this reads 0, and the caller
    // then gives up at the 1.
    bool number() {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ != end_ && *p_ == '0')
            ++p_;
        else if (p_ == end_ || *p_ < '1' || *p_ > '9' || !digits())
            return false;
        bool isFloat = false;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (!digits()) return false;
            isFloat = true;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!digits()) return false;
            isFloat = true;
        }
        std::from_chars_result r;
        JsonNode node;
        // The spelling decides the kind, as in the library: 5 is Unsigned, -5 is Integer, 5.0 and
        // 5e0 are Float.
        if (isFloat) {
            double value = 0.0;
            r = std::from_chars(start, p_, value);
            if (r.ec == std::errc() && !std::isfinite(value)) return false;
            node = JsonNode::of(Kind::Float, std::bit_cast<uint64_t>(value));
        } else if (negative) {
            int64_t value = 0;
            r = std::from_chars(start, p_, value);
            node = JsonNode::of(Kind::Integer, std::bit_cast<uint64_t>(value));
        } else {
            // 18446744073709551615 still fits; one more sets an error code and is refused below.
            uint64_t value = 0;
            r = std::from_chars(start, p_, value);
            node = JsonNode::of(Kind::Unsigned, value);
        }
        // Out of range (an integer the library would read as a float, say): left to the library.
        if (r.ec != std::errc() || r.ptr != p_) return false;
        builder_.add(node);
        return true;
    }

    bool array() {
        ++p_;
        if (!open(Kind::Array)) return false;
        skipSpace();
        // An empty array is handled apart because the loop demands a value after the bracket and
        // after each comma, which is how "[1,]" is refused.
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return builder_.close();
        }
        for (;;) {
            if (!value()) return false;
            skipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return builder_.close();
            }
            if (*p_++ != ',') return false;
        }
    }

    bool object() {
        ++p_;
        if (!open(Kind::Object)) return false;
        skipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return builder_.close();
        }
        for (;;) {
            skipSpace();
            uint32_t offset, length;
            // After a comma this insists on another key, so a closing brace there makes the read
            // give up.
            if (p_ == end_ || *p_ != '"' || !string(offset, length)) return false;
            skipSpace();
            if (p_ == end_ || *p_++ != ':') return false;
            // Set just before the value is read, since the next node added takes this key.
            builder_.key(offset, length);
            if (!value()) return false;
            skipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return builder_.close();
            }
            if (*p_++ != ',') return false;
        }
    }

    bool open(Kind kind) {
        // value(), array() and object() call one another, so this limit also bounds the depth of
        // the call stack.
        if (builder_.depth() >= kMaxJsonDepth) return false;
        builder_.open(kind);
        return true;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    JsonDocumentBuilder& builder_;
};

void addJson(JsonDocument& document, JsonDocumentBuilder& builder, std::string& text, const nlohmann::json& v);

} // namespace

std::optional<JsonDocument> JsonDocument::parse(std::string_view text, std::string& error) {
    // Places in the text are 32-bit; data files are capped far below that (kMaxFileBytes).
    if (text.size() <= UINT32_MAX) {
        JsonDocument document;
        document.text_ = text;
        // A starting guess of one node per eight bytes, 100 for a text of 800; the vectors still
        // grow if it is too low.
        document.nodes_.reserve(text.size() / 8);
        document.children_.reserve(text.size() / 8);
        JsonDocumentBuilder builder(document);
        // Reads the document's own copy, so the offsets it records belong to text_. If it fails,
        // the half-filled document ends with this block and the slower route starts afresh.
        if (PlainReader(document.text_, builder).read()) return document;
    }
    const std::optional<nlohmann::json> value = parseJson(text, error);
    if (!value) return std::nullopt;
    return fromJson(*value);
}

// Here text_ is not JSON: it starts empty and gathers keys and strings end to end, so {"a":"bc"}
// leaves "abc", with the key at 0 and the value at 1.
JsonDocument JsonDocument::fromJson(const nlohmann::json& value) {
    JsonDocument document;
    JsonDocumentBuilder builder(document);
    addJson(document, builder, document.text_, value);
    return document;
}

namespace {

void addJson(JsonDocument& document, JsonDocumentBuilder& builder, std::string& text, const nlohmann::json& v) {
    using Json = nlohmann::json;
    // Gives back an offset, which stays right when a later append moves the string's storage.
    const auto stored = [&text](const std::string& s) {
        assert(text.size() + s.size() <= UINT32_MAX);
        const auto offset = static_cast<uint32_t>(text.size());
        text += s;
        return std::pair{offset, static_cast<uint32_t>(s.size())};
    };
    switch (v.type()) {
    case Json::value_t::object:
        builder.open(Kind::Object);
        for (auto it = v.begin(); it != v.end(); ++it) {
            const auto [offset, length] = stored(it.key());
            builder.key(offset, length);
            addJson(document, builder, text, it.value());
        }
        // The result can be ignored, as a library object cannot hold a key twice.
        builder.close();
        return;
    case Json::value_t::array:
        builder.open(Kind::Array);
        for (const Json& element : v)
            addJson(document, builder, text, element);
        builder.close();
        return;
    case Json::value_t::string: {
        const auto [offset, length] = stored(v.get_ref<const std::string&>());
        builder.add(JsonNode::text(offset, length));
        return;
    }
    case Json::value_t::boolean:
        builder.add(JsonNode::of(Kind::Boolean, v.get<bool>() ? 1 : 0));
        return;
    case Json::value_t::number_integer:
        builder.add(JsonNode::of(Kind::Integer, std::bit_cast<uint64_t>(v.get<int64_t>())));
        return;
    case Json::value_t::number_unsigned:
        builder.add(JsonNode::of(Kind::Unsigned, v.get<uint64_t>()));
        return;
    case Json::value_t::number_float:
        builder.add(JsonNode::of(Kind::Float, std::bit_cast<uint64_t>(v.get<double>())));
        return;
    default: // null; a parsed text holds no binary or discarded values
        builder.add(JsonNode::of(Kind::Null));
        return;
    }
}

} // namespace

// ---- values ----

const JsonNode& JsonValue::node() const {
    // The reference points into the document, which must therefore outlive it and the JsonValue.
    return document_->nodes_[index_];
}

const char* JsonValue::typeName() const {
    switch (kind()) {
    case JsonKind::Null:
        return "null";
    case JsonKind::Boolean:
        return "boolean";
    case JsonKind::String:
        return "string";
    case JsonKind::Array:
        return "array";
    case JsonKind::Object:
        return "object";
    // The three numeric kinds share one name.
    default:
        return "number";
    }
}

size_t JsonValue::size() const {
    // Scalars must give 0 explicitly, since a string's count holds its length in bytes.
    return isArray() || isObject() ? node().count : 0;
}

JsonValue JsonValue::operator[](size_t i) const {
    assert(i < size());
    // Children sit next to each other in children_, though their nodes may be far apart. An
    // object's come in key order, not in the order of the text.
    return {*document_, document_->children_[node().first + i]};
}

std::string_view JsonValue::key(size_t i) const {
    assert(isObject());
    const JsonNode& member = (*this)[i].node();
    return document_->textAt(member.keyOffset, member.keyLength);
}

std::optional<JsonValue> JsonValue::find(std::string_view name) const {
    if (!isObject()) return std::nullopt;
    // Keys are unique within an object, so the first match is the only one.
    for (size_t i = 0; i < size(); ++i)
        if (key(i) == name) return (*this)[i];
    return std::nullopt;
}

bool JsonValue::boolean() const {
    assert(isBoolean());
    return node().bits != 0;
}

std::string_view JsonValue::string() const {
    assert(isString());
    // For a string, first and count are a place in text_ instead of a run of children. The view
    // lasts only as long as that text.
    return document_->textAt(node().first, node().count);
}

// Numbers convert as the library's get<T>() converts them: a static_cast from what was stored.
template <class T> static T convert(const JsonNode& node) {
    // Converting a float to an integer type drops the fraction, so 2.9 gives 2; an Integer of -1
    // asked for as uint64_t wraps to 18446744073709551615.
    switch (node.kind) {
    case JsonKind::Integer:
        return static_cast<T>(node.integer());
    case JsonKind::Unsigned:
        return static_cast<T>(node.bits);
    default:
        assert(node.kind == JsonKind::Float);
        return static_cast<T>(node.number());
    }
}

double JsonValue::toDouble() const {
    return convert<double>(document_->nodes_[index_]);
}

float JsonValue::toFloat() const {
    return convert<float>(document_->nodes_[index_]);
}

int64_t JsonValue::toInt64() const {
    return convert<int64_t>(document_->nodes_[index_]);
}

uint64_t JsonValue::toUint64() const {
    return convert<uint64_t>(document_->nodes_[index_]);
}

// Builds a separate library value by recursion, copying the strings, so the result does not depend
// on the document. Integer and Unsigned go back as their own types, which keeps the library's
// distinction between them.
nlohmann::json JsonValue::toJson() const {
    const JsonNode& n = node();
    switch (kind()) {
    case JsonKind::Null:
        return nullptr;
    case JsonKind::Boolean:
        return n.bits != 0;
    case JsonKind::String:
        return std::string(string());
    case JsonKind::Integer:
        return n.integer();
    case JsonKind::Unsigned:
        return n.bits;
    case JsonKind::Float:
        return n.number();
    case JsonKind::Array: {
        nlohmann::json out = nlohmann::json::array();
        for (size_t i = 0; i < size(); ++i)
            out.push_back((*this)[i].toJson());
        return out;
    }
    case JsonKind::Object: {
        nlohmann::json out = nlohmann::json::object();
        for (size_t i = 0; i < size(); ++i)
            out[std::string(key(i))] = (*this)[i].toJson();
        return out;
    }
    }
    return nullptr;
}

} // namespace mallard
