#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace mallard {

// Deeper than any file of ours needs by far, and shallow enough that nothing recursing over the value can run out
// of stack.
inline constexpr size_t kMaxJsonDepth = 256;

// Parses the JSON of a data file. On bad text returns nullopt and sets `error` to one printable line without the
// file name: "line 2, column 16: JSON syntax error ...", "line 1, column 14: JSON number overflow parsing '1e400'",
// "JSON key \"name\" appears twice in /objects/0", or nesting deeper than kMaxJsonDepth. Never throws.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error);

// Whether a JSON number can be stored in a float: JSON numbers are doubles, and 1e300 would read back as infinity.
bool fitsFloat(const nlohmann::json& number);
bool fitsFloat(double number);

// "line L, column C" of a byte offset in text.
std::string textPosition(std::string_view text, size_t byteOffset);

} // namespace mallard
