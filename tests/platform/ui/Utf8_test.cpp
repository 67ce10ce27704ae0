/*
 * Checks UTF-8 in both directions: decoding a text one code point at a time and encoding single
 * code points, with U+FFFD standing in for whatever is invalid.
 */
#include "platform/ui/Utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace mallard {
namespace {

TEST(Utf8, DecodesCharactersAndReplacesWhatIsMalformed) {
    // The three-byte case joins the payload bits 0x2, 0x02 and 0x2C into 0x20AC. Malformed input
    // yields one U+FFFD per byte here, so the three-byte surrogate gives three.
    const struct {
        std::string_view text;
        std::u32string expected;
    } cases[] = {
        {"Duck", U"Duck"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"}, // two-byte
        {"\xE2\x82\xAC", U"\u20AC"},             // three-byte
        {"\xF0\x9F\xA6\x86", U"\U0001F986"},     // four-byte
        {"a\x80z", U"a\uFFFDz"},                 // a stray continuation byte
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // an overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\xE2\x82", U"\uFFFD\uFFFD"},           // cut short
    };
    for (const auto& c : cases) {
        std::u32string decoded;
        // The decoder advances pos itself; it must consume at least one byte even on malformed
        // input, or this loop would never end.
        for (size_t pos = 0; pos < c.text.size();)
            decoded += nextCodePoint(c.text, pos);
        EXPECT_EQ(decoded, c.expected) << ::testing::PrintToString(std::string(c.text));
    }
}

TEST(Utf8, EncodesEveryLengthAndReplacesWhatIsNoCharacter) {
    // EF BF BD is U+FFFD in UTF-8.
    const struct {
        char32_t codePoint;
        std::string expected;
    } cases[] = {
        {U'D', "D"},
        {U'\u00E9', "\xC3\xA9"},
        {U'\u20AC', "\xE2\x82\xAC"},
        {U'\U0001F986', "\xF0\x9F\xA6\x86"},
        {0xD800, "\xEF\xBF\xBD"},   // a surrogate
        {0x110000, "\xEF\xBF\xBD"}, // past the last code point
    };
    for (const auto& c : cases) {
        std::string encoded;
        appendCodePoint(encoded, c.codePoint);
        EXPECT_EQ(encoded, c.expected) << static_cast<uint32_t>(c.codePoint);
    }
}

} // namespace
} // namespace mallard
