#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace mallard {

// One statement of a line-based text format (OBJ, MTL): its keyword and the words after it, with its line number.
struct TextStatement {
    int line = 0;
    std::string_view keyword;
    std::vector<std::string_view> words;
};

// The non-empty, non-comment (#) lines of text, split on blanks. Views point into text.
std::vector<TextStatement> splitStatements(std::string_view text);
// The whole word as a float, or none (also for inf and nan, which no model should hold).
std::optional<float> parseFloat(std::string_view word);

} // namespace mallard
