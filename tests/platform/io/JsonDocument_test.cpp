// The document reads plain JSON itself and leaves everything else to the library's parser: either way a text
// must give what the library gives, value for value, and bad text the library's own error.
#include "platform/io/JsonDocument.h"
#include "platform/io/JsonParser.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

// Same kinds (signed, unsigned and float numbers apart), same numbers as the library writes them, same strings,
// same members in the same order.
void expectSame(const JsonValue& a, const JsonValue& b, const std::string& where = "/") {
    SCOPED_TRACE(where);
    ASSERT_STREQ(a.typeName(), b.typeName());
    ASSERT_EQ(a.isUnsigned(), b.isUnsigned());
    ASSERT_EQ(a.isInteger(), b.isInteger());
    if (a.isNumber() || a.isBoolean() || a.isNull()) {
        EXPECT_EQ(a.dump(), b.dump());
        return;
    }
    if (a.isString()) {
        EXPECT_EQ(a.string(), b.string());
        return;
    }
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        if (a.isObject()) {
            ASSERT_EQ(a.key(i), b.key(i));
        }
        expectSame(a[i], b[i], where + std::to_string(i) + "/");
    }
}

void expectAsTheLibrary(const std::string& text) {
    SCOPED_TRACE(text);
    std::string error, libraryError;
    const std::optional<JsonDocument> document = JsonDocument::parse(text, error);
    const std::optional<nlohmann::json> library = parseJson(text, libraryError);
    ASSERT_EQ(document.has_value(), library.has_value()) << error;
    if (!library) {
        EXPECT_EQ(error, libraryError);
        return;
    }
    expectSame(document->root(), JsonDocument::fromJson(*library).root());
}

TEST(JsonDocument, PlainTextReadsAsTheLibraryReadsIt) {
    const char* texts[] = {
        "0",
        "-0",
        "7",
        "-12",
        "18446744073709551615",
        "-9223372036854775808",
        "1.5",
        "-0.0",
        "1e5",
        "1E-3",
        "2.5e+2",
        "0.1",
        "123456789.123456789",
        "4.9e-324",
        "1.7976931348623157e308",
        "true",
        "false",
        "null",
        R"("")",
        R"("plain text, with [brackets] and {braces}")",
        "[]",
        "{}",
        " \t\r\n[ 1 , 2 ]\n",
        R"({"b": 1, "a": [2, {"z": null, "y": true}], "ab": "3", "B": 4.0})",
        R"({"objects": [{"name": "Duck", "position": [0, 1.25, -3], "components": [{"type": "Mover"}]}]})",
    };
    for (const char* text : texts)
        expectAsTheLibrary(text);
}

TEST(JsonDocument, WhatItLeavesToTheLibraryReadsOrFailsAsTheLibrarySays) {
    const std::string texts[] = {// Read by the library: escapes, bytes past ASCII, numbers that do not fit their type.
                                 R"("line\nbreak \"quoted\" \u00e9")", "\"caf\xc3\xa9\"", "\xef\xbb\xbf[1]",
                                 "18446744073709551616", "-9223372036854775809", "1e-400",
                                 // Refused by the library, with its own words.
                                 "", "01", "[1,]", "[1 2]", "{\"a\" 1}", "{\"a\": 1, \"a\": 2}",
                                 "[{\"k\": 1, \"k\": 1}]", "1e400", "tru", "[1] x", "\"open", "\"tab\tinside\"", "-",
                                 "1.", "1e", "{,}", "[\"a\"", std::string(300, '[')};
    for (const std::string& text : texts)
        expectAsTheLibrary(text);
}

TEST(JsonDocument, ValuesConvertAsTheLibraryConvertsThem) {
    std::string error;
    const auto document = JsonDocument::parse(R"([3000000000, -2, 0.1, 16777217])", error);
    ASSERT_TRUE(document);
    const nlohmann::json library = nlohmann::json::parse("[3000000000, -2, 0.1, 16777217]");
    for (size_t i = 0; i < 4; ++i) {
        const JsonValue v = document->root()[i];
        EXPECT_EQ(v.toFloat(), library[i].get<float>());
        EXPECT_EQ(v.toDouble(), library[i].get<double>());
        EXPECT_EQ(v.toInt64(), library[i].get<int64_t>());
        EXPECT_EQ(v.toUint64(), library[i].get<uint64_t>());
    }
    EXPECT_FALSE(document->root().find("x")); // not an object
}

} // namespace
