/*
 * Checks the coin button: a press adds 200 to the stored total and writes the sum to the label,
 * and a separate operation brings up the no-video notice. CoinButton sets up the component in a
 * bare world and steps one frame, so a press comes after its start. The last test puts the
 * component into a played level, whose own reward goes to the same stored total.
 */
#include "ads/WatchVideo.h"

#include "level_flow/GameManager.h"
#include "objectives/TriggerScript.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiService.h"
#include "support/World.h"
#include "support/level/LevelScene.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>

using namespace mallard;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The coin button with its label and the no-video notice, over a store of its own.
struct CoinButton {
    // The world is declared before the store and so is built first; the store's initialiser needs
    // its engine.
    CoinButton() : store(world.engine().addService(std::make_unique<MemorySettingsStore>())) {
        SceneObject& object = world.object("WatchVideoButton");
        video = &object.addComponent<WatchVideo>();
        label = &world.add<Text>("CoinsText");
        popup = &world.add<Image>("NotAvailPopup");
        // Hidden at first, so a test can tell whether an operation brought it up.
        popup->gameObject().setActive(false);
        video->CoinsText = label;
        video->NotAvailPopup = popup;
        world.step();
    }
    test::World world;
    MemorySettingsStore& store;
    WatchVideo* video = nullptr;
    Text* label = nullptr;
    Image* popup = nullptr;
};

// Pressed by name, as the button's binding calls it.
TEST(WatchVideoTest, EachPressCreditsTwoHundredCoinsAndShowsTheTotal) {
    // In the third row the sum would pass the largest int32_t by 50, so the total stops at kMax.
    const struct {
        std::optional<int32_t> stored;
        int32_t expected;
    } cases[] = {
        {std::nullopt, 200},
        {350, 550},
        {kMax - 150, kMax}, // held at the largest total, not wrapped to a negative one
        {kMax, kMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        CoinButton button;
        // Without a stored value the key stays unset, and the press must count from 0.
        if (c.stored) button.store.setInt("TotalMoney", *c.stored);
        EXPECT_EQ(button.label->text, "") << "nothing happens when the button starts";
        ASSERT_TRUE(button.video->call("watchvideo"));
        EXPECT_EQ(button.store.getInt("TotalMoney"), c.expected);
        EXPECT_EQ(button.label->text, std::to_string(c.expected));
        EXPECT_FALSE(button.popup->gameObject().activeSelf());
    }
}

TEST(WatchVideoTest, WithoutItsLabelThePressIsStillCreditedEveryTime) {
    CoinButton button;
    // Only the reference is emptied. The label object lives on, so its text can be checked to have
    // stayed blank.
    button.video->CoinsText = {};
    button.video->watchvideo();
    button.video->watchvideo();
    EXPECT_EQ(button.store.getInt("TotalMoney"), 400);
    EXPECT_EQ(button.label->text, "");
}

TEST(WatchVideoTest, TheNoVideoNoticeShowsOnlyWhereThereIsOne) {
    CoinButton button;
    ASSERT_TRUE(button.video->call("ifvideonotwatched"));
    EXPECT_TRUE(button.popup->gameObject().activeSelf());
    EXPECT_EQ(button.store.getInt("TotalMoney"), 0);
    // The second call has no notice to show and must leave no error in the log.
    button.video->NotAvailPopup = {};
    button.video->ifvideonotwatched();
    EXPECT_TRUE(button.world.log().errors().empty());
}

// The level's own reward adds to what is stored when its panel shows, so coins from the button are kept.
TEST(WatchVideoTest, CoinsEarnedDuringALevelAreKeptByItsReward) {
    test::LevelScene scene;
    scene.storeLevel(2);
    scene.store().setInt("TotalMoney", 350);
    SceneObject& buttonObject = scene.engine().createObject("WatchVideoButton", &scene.find("HUD"));
    auto& video = buttonObject.addComponent<WatchVideo>();
    ASSERT_TRUE(buttonObject.addComponent<Button>().addListener(video, "watchvideo"));
    video.CoinsText = scene.manager().CoinsText;
    scene.startPlay();
    scene.click("WatchVideoButton");
    EXPECT_EQ(scene.store().getInt("TotalMoney"), 550);
    EXPECT_EQ(scene.manager().CoinsText->text, "550");
    scene.manager().getComponent<TriggerScript>()->StayinParking();
    scene.step(300);
    // 350 and 200 from the button make 550, and the level's 200 make 750. A reward added to the
    // total from before the press would end at 550 and lose the button's coins.
    EXPECT_EQ(scene.store().getInt("TotalMoney"), 750);
}

} // namespace
