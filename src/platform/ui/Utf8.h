#pragma once

#include <string>
#include <string_view>

namespace mallard {

// The next code point of UTF-8 text, advancing `pos`; a malformed sequence reads as U+FFFD and skips one byte.
char32_t nextCodePoint(std::string_view text, size_t& pos);
// Appends the UTF-8 form of a code point; one that is no character (a surrogate, past U+10FFFF) appends U+FFFD.
void appendCodePoint(std::string& text, char32_t codePoint);

} // namespace mallard
