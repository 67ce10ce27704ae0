#pragma once

#include <string_view>

namespace mallard {

// The next code point of UTF-8 text, advancing `pos`; a malformed sequence reads as U+FFFD and skips one byte.
char32_t nextCodePoint(std::string_view text, size_t& pos);

} // namespace mallard
