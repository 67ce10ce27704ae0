/*
 * Cuts text into lines, drops comments and splits the rest into a keyword and its words, without
 * copying characters; parseFloat() then turns single words into numbers.
 */
#include "platform/render/TextStatements.h"

#include <charconv>
#include <cmath>

namespace mallard {

namespace {

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        // Carriage returns count as blanks, so CRLF files leave none on the last word.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

} // namespace

std::vector<TextStatement> splitStatements(std::string_view text) {
    std::vector<TextStatement> statements;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before empty lines are skipped, so numbers match the source text, starting at 1.
        ++lineNumber;
        // Without a '#', find() gives npos and substr() keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) continue;
        TextStatement s{.line = lineNumber, .keyword = words.front(), .words = {}};
        s.words.assign(words.begin() + 1, words.end());
        statements.push_back(std::move(s));
    }
    return statements;
}

std::optional<float> parseFloat(std::string_view word) {
    float value = 0.0f;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The end check rejects trailing characters: "1.5x" parses as 1.5 but stops at the x, so the
    // result is none.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace mallard
