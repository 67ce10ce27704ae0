#include "platform/io/SceneFiles.h"
#include "support/Probe.h"
#include "support/TempFolder.h"
#include "support/World.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace mallard;

namespace {

// Keeps the first instance alive across scene loads; later copies destroy themselves when created.
class Keeper : public Component {
    MALLARD_COMPONENT(Keeper)
    static inline Ref<Keeper> instance;
    int32_t generation = 0;
    // With the slot already filled, a newcomer destroys its whole object, not just this component,
    // and returns before it can overwrite the slot.
    void onCreated() override {
        if (instance) {
            engine().destroy(gameObject());
            return;
        }
        instance = Ref<Keeper>(*this);
        // Without this the switch away from Menu would take the object along, and Big would count
        // 1000 objects instead of 1001.
        engine().dontDestroyOnLoad(gameObject());
    }
};
MALLARD_DEFINE_COMPONENT(Keeper, {.fields = {field<&Keeper::generation>("generation")}});

class SceneFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static outlives the previous test's world; a leftover reference must not decide
        // whether this test's first Keeper stays.
        Keeper::instance = {};
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "templates");
        // Broken is listed like any other scene: the list only ties names to files, and the fault
        // inside broken.json shows when that scene is loaded.
        write("scenes/build.json",
              R"({"scenes": {"Menu": "menu.json", "Big": "big.json", "Broken": "broken.json"},
                  "aliases": {"Menu2": "Menu"}})");
        write("scenes/menu.json", R"({"objects": [{"name": "Keeper", "components": [{"type": "Keeper"}]},
                                                  {"name": "Title"}]})");
        std::string big = R"({"objects": [)";
        for (int i = 0; i < 1000; ++i)
            big += std::string(i ? "," : "") + R"({"name": "o"})";
        write("scenes/big.json", big + "]}");
        write("scenes/broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
        write("templates/crate.json", R"({"object": {"id": "c", "name": "Crate", "children": [{"name": "Lid"}]}})");
        // A component type the engine does not know is a load error, as Nope in broken.json shows,
        // so Keeper is registered before any scene is loaded.
        world.engine().types().add(Keeper::staticType());
        // SceneFiles reads and checks the build list while it is constructed, so build.json has to
        // be on disk by now.
        world.engine().setSceneSource(std::make_unique<SceneFiles>(root));
    }
    // Runs before the fixture's members are destroyed, so the reference is dropped while its world
    // still exists.
    void TearDown() override { Keeper::instance = {}; }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next call reads it. The parent folder must exist, since opening a stream creates none.
    void write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }

    test::TempFolder folder;
    // Initialised from folder, so it must stay below it. Members are destroyed in reverse order,
    // which ends the world before its folder.
    std::filesystem::path root = folder.path();
    test::World world;
};

TEST_F(SceneFilesTest, SwitchHappensAtTheEndOfTheFrameAndUnpauses) {
    ASSERT_TRUE(world.engine().loadSceneNow("Menu"));
    world.engine().setTimeScale(0.0f);
    world.engine().loadScene("Big");
    // loadScene only requests the switch; the old scene stays current until the step reaches the
    // end of its frame.
    EXPECT_EQ(world.engine().sceneName(), "Menu");
    world.step();
    EXPECT_EQ(world.engine().sceneName(), "Big");
    EXPECT_EQ(world.engine().time().timeScale, 1.0f);
    EXPECT_EQ(world.engine().objectCount(), 1001); // the kept object and the new scene
}

TEST_F(SceneFilesTest, UnknownAndBrokenScenesChangeNothing) {
    ASSERT_TRUE(world.engine().loadSceneNow("Menu"));
    EXPECT_FALSE(world.engine().loadScene("Nowhere"));
    // Nowhere fails on its name alone. Broken is a known name with a bad file, so the log gets the
    // file's error first and then the engine's note that the current scene stays.
    world.engine().loadScene("Broken");
    world.step();
    EXPECT_EQ(world.engine().sceneName(), "Menu");
    // Title exists only in menu.json, so finding it shows that the old objects are still there and
    // not just the old scene name.
    EXPECT_NE(world.engine().findObject("Title"), nullptr);
    EXPECT_EQ(world.log().errors(),
              (std::vector<std::string>{"scene \"Nowhere\" is not in the build list",
                                        (root / "scenes" / "broken.json").string() +
                                            ": object \"A\": unknown component type \"Nope\"",
                                        "scene \"Broken\" was not loaded; the current scene stays"}));
}

TEST_F(SceneFilesTest, PersistentObjectSurvivesAndTheCopyArrivingWithAReloadDestroysItself) {
    ASSERT_TRUE(world.engine().loadSceneNow("Menu"));
    Keeper* first = Keeper::instance.get();
    first->generation = 1;
    world.engine().loadScene("Menu2"); // an alias of the same file
    // The switch comes at the end of the first frame; the second leaves time for the arriving copy
    // to be gone before the counts are taken.
    world.step(2);
    EXPECT_EQ(Keeper::instance.get(), first);
    EXPECT_EQ(world.engine().liveComponentsByType().at("Keeper"), 1);
    // The kept Keeper and the new Title. The old Title went with its scene and the second Keeper
    // destroyed itself.
    EXPECT_EQ(world.engine().objectCount(), 2);
}

TEST_F(SceneFilesTest, BackgroundLoadReportsRisingProgressAndSwitchesAtTheEndOfTheFrameItCompletes) {
    ASSERT_TRUE(world.engine().loadSceneNow("Menu"));
    auto op = world.engine().loadSceneAsync("Big");
    std::vector<float> seen;
    // The name is checked before each step, while the load is still running, and progress is taken
    // after it, so the last sample comes from the step that completes the load.
    while (!op->isDone) {
        EXPECT_EQ(world.engine().sceneName(), "Menu");
        world.step();
        seen.push_back(op->progress);
    }
    EXPECT_EQ(world.engine().sceneName(), "Big");
    // Three slices cover 768 objects and a fourth takes the remaining 232.
    ASSERT_GE(seen.size(), 4u); // 1000 objects in slices of 256, after reading
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Nothing is built in the first frame: a single slice of 256 would already be about a quarter
    // of the objects.
    EXPECT_LT(seen.front(), 0.01f);
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(SceneFilesTest, TemplatesAreInstantiatedByNameAndPathsAreRefused) {
    SceneObject* crate = world.engine().instantiate(TemplateAsset{"crate"}, {0, 1, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->name, "Crate");
    EXPECT_EQ(crate->child(0).name, "Lid");
    // The path leads to a file that exists, so the refusal is about the form of the name and not
    // about a file that cannot be found.
    EXPECT_EQ(world.engine().instantiate(TemplateAsset{"../scenes/menu"}, {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(world.log().errors().front(), "template name \"../scenes/menu\" is not a plain name");
}

// One build.json text with the errors it must log, in order, and the names that stay usable, in
// alphabetical order.
struct BuildList {
    const char* text;
    std::vector<std::string> errors; // after "<root>/scenes/build.json: "
    std::vector<std::string> names;
};

TEST_F(SceneFilesTest, BadBuildListEntriesAreLoggedAndLeftOut) {
    // A bad entry costs only itself, but a key given twice costs the whole list. An alias must
    // name a scene directly: B is refused for pointing at A, although A leads to Menu.
    const BuildList cases[] = {
        {R"({"scenes": {"Host": "/etc/hostname", "Up": "../menu.json", "Menu": "menu.json"}})",
         {"scene \"Host\": \"/etc/hostname\" is not a file of the scenes folder",
          "scene \"Up\": \"../menu.json\" is not a file of the scenes folder"},
         {"Menu"}},
        {R"({"scenes": {"Menu": "menu.json", "Big": "big.json"}, "aliases": {"Menu": "Big"}})",
         {"alias \"Menu\" is also the name of a scene; a name is defined once"},
         {"Big", "Menu"}},
        {R"({"scenes": {"Menu": "menu.json", "Menu": "big.json"}})",
         {"JSON key \"Menu\" appears twice in /scenes; no scene can be loaded"},
         {}},
        {R"({"scenes": {"Menu": "menu.json"}, "aliases": 5})",
         {"\"aliases\" must be an object of {alias: scene name}"},
         {"Menu"}},
        {R"({"scenes": {"Menu": "menu.json"}, "aliases": ["Menu"]})",
         {"\"aliases\" must be an object of {alias: scene name}"},
         {"Menu"}},
        {R"({"scenes": {"Menu": "menu.json"}, "aliases": {"A": "Menu", "B": "A", "C": 3}})",
         {"alias \"B\" names no scene of the list", "alias \"C\" must name a scene"},
         {"A", "Menu"}},
        {R"({"scenes": {"Menu": "menu.json"}, "sceens": {}})", {"unknown key \"sceens\""}, {"Menu"}},
    };
    for (const BuildList& c : cases) {
        write("scenes/build.json", c.text);
        world.log().clear();
        SceneFiles files(root);
        std::vector<std::string> expected;
        for (const std::string& e : c.errors)
            expected.push_back((root / "scenes" / "build.json").string() + ": " + e);
        // The whole list is compared, so an extra error or a changed order fails too.
        EXPECT_EQ(world.log().errors(), expected) << c.text;
        EXPECT_EQ(files.sceneNames(), c.names) << c.text;
    }
    // The scene keeps its own file when an alias takes its name.
    write("scenes/build.json", cases[1].text);
    world.engine().setSceneSource(std::make_unique<SceneFiles>(root));
    ASSERT_TRUE(world.engine().loadSceneNow("Menu"));
    // The objects of big.json are all named "o", so finding Title proves that menu.json was
    // loaded.
    EXPECT_NE(world.engine().findObject("Title"), nullptr);
}

TEST_F(SceneFilesTest, AFolderWhereASceneFileShouldBeSaysSo) {
    std::filesystem::create_directories(root / "scenes" / "dir.json");
    write("scenes/build.json", R"({"scenes": {"Dir": "dir.json"}})");
    world.engine().setSceneSource(std::make_unique<SceneFiles>(root));
    EXPECT_FALSE(world.engine().loadSceneNow("Dir"));
    ASSERT_FALSE(world.log().errors().empty());
    // Only the first error is compared, since the engine may add its own after it, as it does for
    // Broken.
    EXPECT_EQ(world.log().errors().front(),
              (root / "scenes" / "dir.json").string() + ": cannot be read: it is a folder, not a file");
}

} // namespace

TEST_F(SceneFilesTest, ALoadOfTheSameFileAgainBuildsFreshObjectsAndAChangedFileIsReadAnew) {
    world.engine().types().add(test::Probe::staticType());
    write("scenes/menu.json", R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Probe",
                                      "label": "first", "target": "#b"}]}, {"id": "b", "name": "B"}]})");
    const auto probe = [&] { return world.engine().findFirstOfType<test::Probe>(); };
    ASSERT_TRUE(world.engine().loadSceneNow("Menu"));
    const SceneObject* firstB = probe()->target.get();
    ASSERT_TRUE(world.engine().loadSceneNow("Menu"));
    // The second load's reference leads to its own B, not to the destroyed one.
    ASSERT_NE(probe()->target.get(), nullptr);
    EXPECT_NE(probe()->target.get(), firstB);
    EXPECT_EQ(probe()->target.get(), world.engine().findObject("B"));
    EXPECT_EQ(probe()->label, "first");
    write("scenes/menu.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "second"}]}]})");
    ASSERT_TRUE(world.engine().loadSceneNow("Menu"));
    EXPECT_EQ(probe()->label, "second");
    EXPECT_EQ(world.engine().findObject("B"), nullptr);
    // A broken file is read, and reported, on every load.
    world.engine().loadScene("Broken");
    world.step();
    world.engine().loadScene("Broken");
    world.step();
    EXPECT_EQ(world.log().count((root / "scenes" / "broken.json").string() +
                                ": object \"A\": unknown component type \"Nope\""),
              2);
}
