/*
 * Checks that market and https links are accepted and recorded in order without a log line, and
 * that refused links are not recorded and leave one error each.
 */
#include "platform/system/RecordingUrlOpener.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace mallard {
namespace {

TEST(UrlOpener, OpensStoreAndWebLinks) {
    LogCapture log;
    RecordingUrlOpener opener;
    EXPECT_TRUE(opener.open("market://details?id=com.example.duck"));
    EXPECT_TRUE(opener.open("market://search?q=pub:Pond+Games"));
    EXPECT_TRUE(opener.open("https://example.com/duck"));
    EXPECT_EQ(opener.opened(),
              (std::vector<std::string>{"market://details?id=com.example.duck", "market://search?q=pub:Pond+Games",
                                        "https://example.com/duck"}));
    EXPECT_TRUE(log.lines().empty());
}

TEST(UrlOpener, RefusesEverythingElseWithALogLine) {
    const std::string refused[] = {
        "http://example.com",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "intent://x#Intent;end",
        "MARKET://details?id=x",
        "market:details?id=x",
        "https://",
        "market://",
        "",
        " https://example.com",
        "https://exa mple.com",
        "https://example.com\n--x",
        std::string("https://a\0b", 11),
    };
    for (const std::string& url : refused) {
        LogCapture log;
        RecordingUrlOpener opener;
        EXPECT_FALSE(opener.open(url)) << url;
        EXPECT_TRUE(opener.opened().empty()) << url;
        ASSERT_EQ(log.errors().size(), 1u) << url;
        EXPECT_TRUE(log.errors()[0].starts_with("refused to open \"")) << log.errors()[0];
        // A line break inside the link must not reach the log as one, or the link could start a
        // log line of its own.
        EXPECT_EQ(log.errors()[0].find('\n'), std::string::npos) << "one line";
    }
}

} // namespace
} // namespace mallard
