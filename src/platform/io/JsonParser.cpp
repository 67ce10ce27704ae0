#include "platform/io/JsonParser.h"

#include "platform/io/FileReader.h"

#include <cfloat>
#include <cmath>
#include <vector>

namespace mallard {

using Json = nlohmann::json;

namespace {

// Builds the value like the library's own parser, and also refuses what it lets through: a key given twice in one
// object (the library keeps the last one silently) and nesting past kMaxJsonDepth.
class CheckedBuilder {
public:
    explicit CheckedBuilder(Json& root) : root_(root) {}

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(Json::number_integer_t value) { return add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(value); }
    bool number_float(Json::number_float_t value, const std::string&) { return add(value); }
    bool string(std::string& value) { return add(std::move(value)); }
    bool binary(Json::binary_t& value) { return add(Json::binary(std::move(value))); }
    bool start_object(size_t) { return open(Json::object()); }
    bool start_array(size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& name) {
        Frame& frame = stack_.back();
        if (frame.node->contains(name)) {
            error_ = "JSON key \"" + printable(name) + "\" appears twice in " + pointer();
            return false;
        }
        frame.key = std::move(name);
        return true;
    }

    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& e) {
        syntaxOffset_ = position == 0 ? 0 : position - 1;
        // The library's text is "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ...";
        // the position is given again in our own form, so only the reason is kept.
        std::string what = e.what();
        const size_t reason = what.find("syntax error");
        if (reason != std::string::npos)
            what = what.substr(reason);
        else if (const size_t tag = what.find("] "); tag != std::string::npos)
            what = what.substr(tag + 2);
        error_ = "JSON " + printable(what);
        return false;
    }

    const std::string& error() const { return error_; }
    std::optional<size_t> syntaxOffset() const { return syntaxOffset_; }

private:
    struct Frame {
        Json* node;
        std::string key;  // objects: the key of the value being read
        size_t index = 0; // arrays: the index of the next element
    };

    // Where the value being read sits, as a JSON pointer ("/objects/0/components").
    std::string pointer() const {
        std::string out;
        for (size_t i = 0; i + 1 < stack_.size(); ++i) {
            const Frame& f = stack_[i];
            out += '/';
            out += f.node->is_array() ? std::to_string(f.index - 1) : printable(f.key);
        }
        return out.empty() ? "the top-level object" : out;
    }

    Json* add(Json value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = stack_.back();
        if (frame.node->is_array()) {
            ++frame.index;
            frame.node->push_back(std::move(value));
            return &frame.node->back();
        }
        Json& slot = (*frame.node)[frame.key];
        slot = std::move(value);
        return &slot;
    }

    bool open(Json empty) {
        if (stack_.size() == kMaxJsonDepth) {
            error_ = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        stack_.push_back({add(std::move(empty)), {}});
        return true;
    }

    bool close() {
        stack_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Frame> stack_;
    std::string error_;
    std::optional<size_t> syntaxOffset_;
};

} // namespace

bool fitsFloat(const Json& number) {
    return fitsFloat(number.get<double>());
}

bool fitsFloat(double number) {
    return std::abs(number) <= static_cast<double>(FLT_MAX);
}

std::string textPosition(std::string_view text, size_t byteOffset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byteOffset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::optional<Json> parseJson(std::string_view text, std::string& error) {
    Json root;
    CheckedBuilder builder(root);
    if (Json::sax_parse(text, &builder)) return root;
    const std::optional<size_t> offset = builder.syntaxOffset();
    error = offset ? textPosition(text, *offset) + ": " + builder.error() : builder.error();
    return std::nullopt;
}

} // namespace mallard
