/*
 * Checks when a scene switch takes place and what survives it. The scripted source builds scenes
 * of probes, whose hooks land in the shared journal, and the fixture starts in "meadow" with one
 * frame already run and the journal empty. An ordinary load and a background load both end in a
 * switch at the end of a frame, while an unknown or failed scene leaves the current one running.
 */
#include "platform/core/SceneSource.h"
#include "support/Probe.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;
using namespace mallard::test;

namespace {

// Scenes of a few probes each, one probe built per slice: "pond" has three, "meadow" one; "broken" fails.
class ProbeScenes : public SceneSource {
public:
    bool hasScene(std::string_view name) const override {
        return name == "pond" || name == "meadow" || name == "broken";
    }
    std::unique_ptr<SceneBuild> beginScene(Engine& engine, std::string_view name) override {
        return std::make_unique<Build>(engine, std::string(name), name == "pond" ? 3 : 1);
    }
    const SceneObject* templatePrototype(Engine&, std::string_view) override { return nullptr; }

private:
    class Build : public SceneBuild {
    public:
        Build(Engine& engine, std::string name, int objects)
            : engine_(engine), name_(std::move(name)), total_(objects) {}
        bool step() override {
            // Failure still counts as finished: step ends the build, and failed() then tells that
            // there is nothing to take.
            if (name_ == "broken") return true;
            auto object = std::make_unique<SceneObject>(engine_, name_ + std::to_string(roots_.size()));
            // Setting the label after adding works because the created hook waits until the
            // switch, which is why the journal reads pond0.created.
            object->addComponent<Probe>().label = object->name;
            roots_.push_back(std::move(object));
            return static_cast<int>(roots_.size()) == total_;
        }
        float progress() const override { return static_cast<float>(roots_.size()) / static_cast<float>(total_); }
        bool failed() const override { return name_ == "broken"; }
        // Moving roots_ out empties it, so progress() would read 0 from here on.
        std::vector<std::unique_ptr<SceneObject>> takeRoots() override { return std::move(roots_); }

    private:
        Engine& engine_;
        std::string name_;
        int total_;
        std::vector<std::unique_ptr<SceneObject>> roots_;
    };
};

struct SceneWorld : ProbeWorld {
    SceneWorld() {
        engine().setSceneSource(std::make_unique<ProbeScenes>());
        EXPECT_TRUE(engine().loadSceneNow("meadow"));
        step();
        journal().clear();
    }
};

TEST(SceneSwitch, HappensAtTheEndOfTheFrameUnpausesAndKeepsPersistentObjects) {
    SceneWorld world;
    Probe& keeper = world.probe("keeper");
    world.engine().dontDestroyOnLoad(keeper.gameObject());
    keeper.invoke("Ping", 0.5f);
    world.engine().setTimeScale(0.5f);
    journal().clear();
    ASSERT_TRUE(world.engine().loadScene("pond"));
    // loadScene has just queued the switch; the name changes together with the scene when the
    // frame ends.
    EXPECT_EQ(world.engine().sceneName(), "meadow");
    world.step();
    // The old scene's objects run this whole frame, then go; the new ones are created and start next frame.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"keeper.start", "meadow0.update", "keeper.update", "meadow0.disabled",
                                        "meadow0.destroyed", "pond0.created", "pond0.enabled", "pond1.created",
                                        "pond1.enabled", "pond2.created", "pond2.enabled"}));
    EXPECT_EQ(world.engine().sceneName(), "pond");
    EXPECT_EQ(world.engine().time().timeScale, 1.0f);
    journal().clear();
    // Frame 2 adds 1/120 s, leaving 59/120 s, or 29.5 full-speed frames, so 30 more are needed.
    world.step(30);
    // Due 0.5 s of scaled time after frame 1; frame 2 ran at half speed, so it comes on frame 32, not 31.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "keeper.Ping@32"), 1);
}

TEST(SceneSwitch, UnknownAndFailedScenesChangeNothing) {
    SceneWorld world;
    EXPECT_FALSE(world.engine().loadScene("lake"));
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{"scene \"lake\" is not in the build list"});
    // This name passes hasScene, so the call accepts it and the failure comes out in the next
    // step.
    EXPECT_TRUE(world.engine().loadScene("broken"));
    world.step();
    EXPECT_EQ(world.engine().sceneName(), "meadow");
    EXPECT_TRUE(world.engine().findObject("meadow0"));
    EXPECT_EQ(world.log().errors().back(), "scene \"broken\" was not loaded; the current scene stays");
}

TEST(SceneSwitch, BackgroundLoadRisesOverFramesAndSwitchesAtTheEndOfTheFrameItCompletes) {
    SceneWorld world;
    auto operation = world.engine().loadSceneAsync("pond");
    std::vector<float> progress;
    // The cap of ten frames turns a load that hangs into a failed comparison instead of an endless
    // loop.
    while (!operation->isDone && progress.size() < 10) {
        world.step();
        progress.push_back(operation->progress);
        EXPECT_EQ(world.engine().sceneName(), operation->isDone ? "pond" : "meadow");
    }
    EXPECT_EQ(progress, (std::vector<float>{1.0f / 3.0f, 2.0f / 3.0f, 1.0f}));
    EXPECT_FALSE(world.engine().findObject("meadow0"));
}

} // namespace
