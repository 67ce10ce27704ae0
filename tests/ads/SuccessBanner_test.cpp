#include "ads/SuccessBanner.h"

#include "ads/AdsTypes.h"
#include "level_flow/GameManager.h"
#include "level_flow/StoredProgress.h"
#include "objectives/TriggerScript.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/system/RecordingUrlOpener.h"
#include "support/World.h"
#include "support/level/LevelScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace mallard;
using mallard::test::LevelScene;

namespace {

// The two lists are parallel: sprite i belongs to package i, which takes a test from the index
// shown to the link it expects.
const std::vector<SpriteAsset> kSprites = {{"promo_heron"}, {"promo_swan"}, {"promo_goose"}};
const std::vector<std::string> kPackages = {"org.mallard.heron", "org.mallard.swan", "org.mallard.goose"};

// One run of the program through the level scene: every win shows the success screen with its promotion banner,
// and the success screen's restart loads the level scene again for the next win.
class PromotionRun {
public:
    PromotionRun() {
        scene.storeLevel(3);
        addBanner();
    }

    // Wins the level, waits for the success screen and returns the sprite index its banner shows.
    int win() {
        scene.startPlay();
        scene.manager().getComponent<TriggerScript>()->StayinParking();
        // Dividing by the frame length makes the wait 4.5 seconds of scene time, whatever step the
        // scene uses.
        scene.step(static_cast<int>(4.5f / scene.dt()));
        EXPECT_TRUE(scene.manager().BannerImage->gameObject().activeSelf());
        const SpriteAsset& shown = scene.manager().BannerImage->sprite;
        for (size_t i = 0; i < kSprites.size(); ++i)
            if (shown == kSprites[i]) return static_cast<int>(i);
        // The banner shows none of the listed sprites. No test expects -1, so the caller's check
        // fails.
        return -1;
    }
    // ASSERT_TRUE returns from the function it stands in, which must therefore be void; the
    // calling test goes on after a failure.
    void tapBanner() { ASSERT_TRUE(banner->call("BannerLink")); }
    void playAgain() {
        // The click loads the scene again, and the banner pointer belongs to the old one, so
        // addBanner() must replace it before it is used.
        scene.click("SuccessRestartButton");
        addBanner();
    }

    LevelScene scene;
    SuccessBanner* banner = nullptr;

private:
    // The level scene is built anew on each load, its banner with it.
    void addBanner() {
        SceneObject& image = scene.find("BannerImage");
        // The fields are filled before the component's first frame, as the banner needs its
        // sprites when it starts.
        banner = &image.addComponent<SuccessBanner>();
        banner->BannerImage = image.getComponent<Image>();
        banner->BannerSprites = kSprites;
        banner->Bannerurl = kPackages;
    }
};

TEST(SuccessBannerTest, EachSuccessScreenOfARunShowsTheNextGameAndLinksToIt) {
    PromotionRun run;
    // Four wins over three sprites, so the last one wraps round to index 0.
    const int expected[] = {0, 1, 2, 0};
    for (size_t win = 0; win < std::size(expected); ++win) {
        SCOPED_TRACE(win);
        if (win > 0) run.playAgain();
        EXPECT_EQ(run.win(), expected[win]);
        // Drops the links of earlier wins, so the list compared below holds this tap alone.
        run.scene.urls().clear();
        run.tapBanner();
        EXPECT_EQ(run.scene.urls().opened(),
                  std::vector<std::string>{"market://details?id=" + kPackages[static_cast<size_t>(expected[win])]});
    }
}

// A new run of the program starts its statics afresh and keeps only the store, all of it: the rotation is not in it.
TEST(SuccessBannerTest, ANewRunOfTheProgramStartsAgainAtTheFirstGame) {
    SettingsStore::Values stored;
    {
        PromotionRun first;
        ASSERT_EQ(first.win(), 0);
        first.playAgain();
        ASSERT_EQ(first.win(), 1);
        stored = first.scene.store().allValues();
    }
    PromotionRun second;
    for (const auto& [key, value] : stored)
        second.scene.store().setInt(key, value);
    EXPECT_EQ(second.win(), 0);
}

// The banner alone, started in a bare world.
struct LoneBanner {
    LoneBanner() : urls(world.engine().addService(std::make_unique<RecordingUrlOpener>())) {
        // The static may still hold what an earlier test in the same process left in it.
        SuccessBanner::BannerNo = 0;
        image = &world.add<Image>("BannerImage");
        image->sprite = {"authored"};
        banner = &image->gameObject().addComponent<SuccessBanner>();
        banner->BannerImage = image;
    }
    test::World world;
    RecordingUrlOpener& urls;
    Image* image = nullptr;
    SuccessBanner* banner = nullptr;
};

TEST(SuccessBannerTest, TheLinkOpensNothingBeforeAnyBannerOrWithoutAnEntry) {
    LoneBanner lone;
    lone.banner->Bannerurl = kPackages;
    // No frame has run, so no sprite has been picked yet, and the filled package list alone is not
    // enough for a link.
    lone.banner->BannerLink();
    EXPECT_TRUE(lone.world.log().contains("SuccessBanner on \"BannerImage\": no promoted game has been shown in "
                                          "this run; the link opens nothing"));
    lone.banner->BannerSprites = kSprites;
    lone.banner->Bannerurl = {kPackages[0]};
    SuccessBanner::BannerNo = 1;
    lone.world.step(); // shows sprite 1, whose package the shorter list lacks
    ASSERT_EQ(lone.image->sprite, kSprites[1]);
    lone.banner->BannerLink();
    EXPECT_TRUE(lone.world.log().contains(
        "SuccessBanner on \"BannerImage\": Bannerurl has no entry 1; the link opens nothing"));
    EXPECT_TRUE(lone.urls.opened().empty());
}

TEST(SuccessBannerTest, NoSpritesLeaveTheImageAsItIsAndTheRotationAtZero) {
    LoneBanner lone;
    // Starts from a value other than 0, so the last check proves a reset and not just an untouched
    // counter.
    SuccessBanner::BannerNo = 2;
    lone.world.step();
    EXPECT_EQ(lone.image->sprite.name, "authored");
    EXPECT_EQ(SuccessBanner::BannerNo, 0);
}

TEST(SuccessBannerTest, TheRewardAndBannerTypesRegisterTheirFieldsAndOperationsByName) {
    TypeRegistry registry;
    registerAdsTypes(registry);
    const struct {
        const char* type;
        std::vector<std::string> fields;
        std::vector<std::string> methods;
    } cases[] = {
        {"WatchVideo", {"CoinsText", "NotAvailPopup"}, {"watchvideo", "ifvideowatched", "ifvideonotwatched"}},
        {"SuccessBanner", {"BannerImage", "BannerSprites", "Bannerurl"}, {"BannerLink"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo* type = registry.find(c.type);
        ASSERT_TRUE(type);
        std::vector<std::string> fields;
        for (const FieldInfo& field : type->fields)
            fields.push_back(field.name);
        // Fields must agree in number and order. Methods are only looked up by name, so an
        // additional one would not fail the test.
        EXPECT_EQ(fields, c.fields);
        for (const std::string& method : c.methods)
            EXPECT_TRUE(type->findMethod(method)) << method;
    }
}

} // namespace
