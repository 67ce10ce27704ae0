/*
 * Checks the advert identifiers by pattern instead of repeating their values, so an id can be
 * replaced by another of the same form without a change here. A second test makes sure that units
 * of the same network do not share an id.
 */
#include "ads/AdUnits.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

// Each identifier keeps the shape its network expects, so a slip in one digit group shows here.
TEST(AdUnits, IdentifiersHaveTheirNetworksForms) {
    // With "~" and ten digits added this is the form of the app id, with "/" and ten digits that
    // of a unit.
    const std::string account = R"(mallard-test-pub-\d{16})";
    const struct {
        std::string_view value;
        std::string form;
    } cases[] = {
        {AdUnits::GAME_BUNDLE, R"([a-z][a-z0-9]*(\.[a-z][a-z0-9]*)+)"},
        {AdUnits::VIDEO_ADS_ID, R"(\d{7})"},
        {AdUnits::MAIN_ADS_APP_ID, account + R"(~\d{10})"},
        {AdUnits::MAIN_BANNER, account + R"(/\d{10})"},
        {AdUnits::MAIN_SUCCESS_BANNER, account + R"(/\d{10})"},
        {AdUnits::MAIN_INTERSTITIAL, account + R"(/\d{10})"},
        {AdUnits::THIRD_INTERSTITIAL, R"(\d{16}_\d{16})"},
        {AdUnits::THIRD_BANNER, R"(\d{16}_\d{16})"},
    };
    // regex_match has to fit the whole text, so stray characters at either end fail too.
    for (const auto& c : cases)
        EXPECT_TRUE(std::regex_match(std::string(c.value), std::regex(c.form))) << c.value << " !~ " << c.form;
}

TEST(AdUnits, UnitsAreDistinct) {
    EXPECT_NE(AdUnits::MAIN_BANNER, AdUnits::MAIN_SUCCESS_BANNER);
    EXPECT_NE(AdUnits::MAIN_BANNER, AdUnits::MAIN_INTERSTITIAL);
    EXPECT_NE(AdUnits::MAIN_SUCCESS_BANNER, AdUnits::MAIN_INTERSTITIAL);
    EXPECT_NE(AdUnits::THIRD_BANNER, AdUnits::THIRD_INTERSTITIAL);
}

} // namespace
