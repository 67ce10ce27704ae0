/*
 * Checks that a hint placed under a control is drawn until that control is first used, and that
 * the use is remembered in the settings store. Both ways of using a control are covered, an input
 * button held down and a click, each followed by a second scene that stands for a later start of
 * the game.
 */
#include "options/ControlHint.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/level/LevelScene.h"

#include <gtest/gtest.h>

using namespace mallard;
using namespace mallard::test;

namespace {

// A hint under one of the level's controls, as the scene file adds it.
ControlHint& addHint(LevelScene& scene, std::string_view control, std::string button, std::string key) {
    SceneObject& hint = scene.engine().createObject("Hint", &scene.find(control));
    hint.addComponent<Image>();
    hint.addComponent<Text>().text = "Attack: J";
    auto& h = hint.addComponent<ControlHint>();
    // Set after the component is added but before the scene's first step, so the hint starts with
    // both values.
    h.button = std::move(button);
    h.storeKey = std::move(key);
    return h;
}

// A hint is hidden by disabling its text and image, so the object's own active state would not
// tell.
bool drawn(const ControlHint& hint) {
    return hint.gameObject().getComponent<Text>()->enabled() && hint.gameObject().getComponent<Image>()->enabled();
}

} // namespace

TEST(ControlHint, ShowsUntilTheControlIsFirstUsedAndNeverAgain) {
    struct Case {
        const char* control;
        const char* button; // held to use the control; "" when it is used by clicking it
        const char* key;
    };
    const Case cases[] = {{"CfppButton0", "Fire1", "Hint.Attack"}, {"CfppButton1", "", "Hint.Action"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        LevelScene scene;
        scene.storeLevel(2);
        ControlHint& hint = addHint(scene, c.control, c.button, c.key);
        scene.startPlay();
        ASSERT_TRUE(drawn(hint));
        // Showing the hint writes nothing; the key appears only with the use.
        EXPECT_FALSE(scene.store().hasKey(c.key));

        if (*c.button) {
            scene.input().setButton(c.button, true);
            scene.step();
            scene.input().setButton(c.button, false);
        } else {
            scene.click(c.control);
        }
        scene.step();
        EXPECT_FALSE(drawn(hint));
        EXPECT_EQ(scene.store().getInt(c.key), 1);

        // The game started again over the same store: the hint stays away.
        LevelScene later;
        later.storeLevel(2);
        // The second scene has a store of its own, so the remembered use is carried over by hand,
        // before play starts.
        later.store().setInt(c.key, scene.store().getInt(c.key));
        ControlHint& again = addHint(later, c.control, c.button, c.key);
        later.startPlay();
        EXPECT_FALSE(drawn(again));
    }
}
