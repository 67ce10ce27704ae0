#include "GameTypes.h"
#include "frontend/CLManager.h"
#include "options/GameSettings.h"
#include "options/SettingsPanel.h"
#include "platform/PlatformTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputServices.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/io/SceneFiles.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "support/TempFolder.h"
#include "support/World.h"

#include <gtest/gtest.h>
#include <set>

using namespace mallard;
using namespace mallard::test;

namespace {

// The shipped level selection with a settings panel added on its canvas, over a settings file that outlives the
// world, so a second world is the game started again.
class ShippedSelectionWithSettings {
public:
    explicit ShippedSelectionWithSettings(const std::filesystem::path& file) {
        // The types are registered before the scene loads, because scene files refer to components
        // by their registered names. The store is also in place before the panel is added and
        // reads it.
        registerPlatformTypes(world.engine().types());
        registerGameTypes(world.engine().types());
        addInputServices(world.engine(), std::make_shared<ScriptedInputBackend>());
        ui = &world.engine().addService(std::make_unique<UiService>());
        store = &world.engine().addService(std::make_unique<SqliteSettingsStore>(file));
        world.engine().setSceneSource(std::make_unique<SceneFiles>(MALLARD_ASSET_DIR));
        // An EXPECT, since GoogleTest's ASSERT macros return from the function and can't be used
        // in a constructor.
        EXPECT_TRUE(world.engine().loadSceneNow("LevelSelector"));
        addPanel();
    }

    // The panel goes with the scene, so a reload needs a new one, as a scene file would bring.
    void addPanel() {
        SceneObject& holder = world.engine().createObject("Settings");
        // The parent for the gear is set before the step in which the panel starts.
        holder.addComponent<SettingsPanel>().gearParent = world.engine().findObject("LevelCanvas");
        world.step();
    }
    SettingsPanel& panel() { return *world.engine().findFirstOfType<SettingsPanel>(); }
    Button& button(std::string_view name) { return *world.engine().findObject(name)->getComponent<Button>(); }
    void click(std::string_view name) {
        ui->queueClick(button(name));
        world.step();
    }
    std::string label(std::string_view buttonName) {
        // A button's caption is the text on its first child.
        return world.engine().findObject(buttonName)->child(0).getComponent<Text>()->text;
    }
    std::string focusedName() {
        Button* focused = ui->focusedButton(world.engine());
        return focused ? focused->gameObject().name : "";
    }
    // Every button Tab reaches from where the focus is, in the order it reaches them.
    std::vector<std::string> tabCycle() {
        std::vector<std::string> seen;
        // Ends when the focus is back on the first button, which leaves it focused. The limit of
        // 100 ends the walk if the focus circles without ever returning there; names then repeat
        // in the result, which a caller can detect by comparing its size with that of a set.
        for (int i = 0; i < 100; ++i) {
            ui->queueMove(UiMove::Next);
            world.step();
            const std::string name = focusedName();
            if (!seen.empty() && name == seen.front()) break;
            seen.push_back(name);
        }
        return seen;
    }

    World world;
    UiService* ui = nullptr;
    SettingsStore* store = nullptr;
};

const std::set<std::string> kPanelButtons{"MusicDown",  "MusicUp",  "EffectsDown", "EffectsUp",
                                          "Fullscreen", "Graphics", "FrameRate",   "Back"};

} // namespace

TEST(SettingsPanel, ChangesAreStoredAtOnceAndSurviveARestart) {
    // Declared before the games, so it is destroyed after them and outlives their open store.
    TempFolder files;
    {
        // This block ends the first game, and its store with it, before the second opens the same
        // file.
        ShippedSelectionWithSettings game(files / "settings.db");
        EXPECT_FALSE(game.panel().isOpen());
        game.click("SettingsGear");
        ASSERT_TRUE(game.panel().isOpen());
        EXPECT_EQ(game.label("Graphics"), "Graphics: Auto");
        // Music goes down in steps of 10, from 100 to 70, and two presses of Graphics go from Auto
        // over Low to Medium.
        for (const char* name :
             {"MusicDown", "MusicDown", "MusicDown", "EffectsUp", "Fullscreen", "Graphics", "Graphics", "FrameRate"})
            game.click(name);
        const GameSettings expected{.musicVolume = 70,
                                    .effectsVolume = 100, // already at the top
                                    .fullscreen = true,
                                    .quality = GraphicsQuality::Medium,
                                    .showFrameRate = true};
        // Read while the panel is still open: each press has stored its change, with no need to
        // leave through Back.
        EXPECT_EQ(GameSettings::read(*game.store), expected);
        EXPECT_EQ(game.world.engine().findObject("MusicSlider")->getComponent<Slider>()->value(), 70.0f);
        EXPECT_EQ(game.label("FrameRate"), "Frame rate: On");
        game.click("Back");
        EXPECT_FALSE(game.panel().isOpen());
    }
    ShippedSelectionWithSettings again(files / "settings.db");
    EXPECT_EQ(GameSettings::read(*again.store).musicVolume, 70);
    // The gear has not been clicked in this game, so the captions must already match the stored
    // values while the panel is closed.
    EXPECT_EQ(again.label("Graphics"), "Graphics: Medium");
    EXPECT_EQ(again.label("Fullscreen"), "Fullscreen: On");
}

TEST(SettingsPanel, TheLevelSelectionsResetBringsTheDefaultsBack) {
    TempFolder files;
    ShippedSelectionWithSettings game(files / "settings.db");
    game.click("SettingsGear");
    game.click("MusicDown");
    game.click("FrameRate");
    // Without a difference here, finding the defaults after the reset would prove nothing.
    ASSERT_NE(GameSettings::read(*game.store), GameSettings{});

    game.world.engine().findFirstOfType<CLManager>()->reset();
    // The reset loads the selection again, and these steps let that happen before the scene is
    // looked at.
    game.world.step(2);
    ASSERT_EQ(game.world.engine().sceneName(), "LevelSlector");
    EXPECT_EQ(GameSettings::read(*game.store), GameSettings{});
    game.addPanel();
    game.click("SettingsGear");
    // Frame rate had been switched on and music lowered to 90, so both texts show that the new
    // panel reads the reset store.
    EXPECT_EQ(game.label("FrameRate"), "Frame rate: Off");
    EXPECT_EQ(game.world.engine().findObject("MusicValue")->getComponent<Text>()->text, "100%");
}

TEST(SettingsPanel, EveryButtonOfTheSelectionAndThePanelIsReachedAndPressedByKeyboard) {
    TempFolder files;
    ShippedSelectionWithSettings game(files / "settings.db");
    const std::vector<std::string> selection = game.tabCycle();
    // Each button once (the focus wraps), the twenty levels and the gear among them.
    const std::set<std::string> reached(selection.begin(), selection.end());
    EXPECT_EQ(reached.size(), selection.size());
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(reached.contains("Level" + std::to_string(i))) << i;
    EXPECT_TRUE(reached.contains("SettingsGear"));
    while (game.focusedName() != "SettingsGear") {
        game.ui->queueMove(UiMove::Next);
        game.world.step();
    }
    game.ui->queuePressFocused();
    game.world.step();
    ASSERT_TRUE(game.panel().isOpen());

    // The panel shields the selection: only its own buttons take the focus now.
    const std::vector<std::string> inPanel = game.tabCycle();
    EXPECT_EQ(std::set<std::string>(inPanel.begin(), inPanel.end()), kPanelButtons);

    // Arrows move by place: from the music "-" right to "+", down to the effects row, across the toggles' columns.
    struct Case {
        std::string from;
        UiMove step;
        std::string to;
    };
    const Case cases[] = {
        {"MusicDown", UiMove::Right, "MusicUp"},    {"MusicUp", UiMove::Down, "EffectsUp"},
        {"EffectsUp", UiMove::Left, "EffectsDown"}, {"EffectsDown", UiMove::Down, "Fullscreen"},
        {"Fullscreen", UiMove::Down, "Back"},       {"Fullscreen", UiMove::Right, "Graphics"},
        {"Graphics", UiMove::Up, "EffectsUp"},      {"Back", UiMove::Down, "Back"}, // nothing below: the focus stays
        {"Graphics", UiMove::Left, "Fullscreen"}};
    for (const Case& c : cases) {
        while (game.focusedName() != c.from) {
            game.ui->queueMove(UiMove::Next);
            game.world.step();
        }
        game.ui->queueMove(c.step);
        game.world.step();
        EXPECT_EQ(game.focusedName(), c.to) << c.from;
    }

    game.ui->queuePressFocused(); // Fullscreen
    game.world.step();
    EXPECT_TRUE(GameSettings::read(*game.store).fullscreen);
}
