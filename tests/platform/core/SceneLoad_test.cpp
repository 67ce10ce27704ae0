/*
 * Checks what happens when one scene load follows another that is still being built. A scripted
 * scene source hands the engine builds that need one step per letter of the name, so a test can
 * stop partway through "Meadow" and then ask for something else. The engine must either end the
 * first load and switch to the later scene or, when the later name is unknown, carry on as if it
 * had not been asked.
 */
#include "platform/core/Engine.h"
#include "support/World.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

// Scenes of one empty root each, built in as many slices as the scene's name has letters.
class SlicedBuild final : public SceneBuild {
public:
    SlicedBuild(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
    bool step() override { return ++done_ >= static_cast<int>(name_.size()); }
    float progress() const override { return static_cast<float>(done_) / static_cast<float>(name_.size()); }
    bool failed() const override { return false; }
    // The root is created at hand-over, so a build dropped partway has made no object.
    std::vector<std::unique_ptr<SceneObject>> takeRoots() override {
        std::vector<std::unique_ptr<SceneObject>> roots;
        roots.push_back(std::make_unique<SceneObject>(engine_, name_));
        return roots;
    }

private:
    Engine& engine_;
    std::string name_;
    int done_ = 0;
};

class SlicedScenes final : public SceneSource {
public:
    bool hasScene(std::string_view name) const override { return name != "Nowhere"; }
    std::unique_ptr<SceneBuild> beginScene(Engine& engine, std::string_view name) override {
        return std::make_unique<SlicedBuild>(engine, std::string(name));
    }
    const SceneObject* templatePrototype(Engine&, std::string_view) override { return nullptr; }
};

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override { world.engine().setSceneSource(std::make_unique<SlicedScenes>()); }
    test::World world;
};

TEST_F(SceneLoadTest, ASupersededBackgroundLoadEndsAndTheLaterLoadWins) {
    struct Case {
        const char* name;
        bool laterIsBackground;
    };
    for (const Case c : {Case{"by a background load", true}, Case{"by an ordinary load", false}}) {
        SCOPED_TRACE(c.name);
        world.log().clear();
        auto first = world.engine().loadSceneAsync("Meadow");
        // Two of Meadow's six slices are done here, so the first load is still open when the
        // second arrives.
        world.step(2);
        ASSERT_FALSE(first->isDone);
        // Stays null for the ordinary load, which gives no operation to check.
        std::shared_ptr<const AsyncOperation> later;
        if (c.laterIsBackground)
            later = world.engine().loadSceneAsync("Pond");
        else
            world.engine().loadScene("Pond");
        // The first operation is closed within the later call, before another frame runs, so code
        // polling isDone does not wait on a dropped load.
        EXPECT_TRUE(first->isDone);
        EXPECT_EQ(first->progress, 1.0f);
        EXPECT_TRUE(world.log().contains("background load of scene \"Meadow\" was superseded by a load of \"Pond\""))
            << testing::PrintToString(world.log().texts());
        world.step(5);
        EXPECT_EQ(world.engine().sceneName(), "Pond");
        EXPECT_EQ(world.engine().findObject("Meadow"), nullptr) << "the superseded scene is never switched to";
        if (later) {
            EXPECT_TRUE(later->isDone);
        }
    }
}

TEST_F(SceneLoadTest, AnUnknownLaterNameLeavesTheRunningLoadAlone) {
    auto op = world.engine().loadSceneAsync("Meadow");
    world.step();
    EXPECT_FALSE(world.engine().loadScene("Nowhere"));
    EXPECT_FALSE(op->isDone);
    // Seven frames in all cover Meadow's six slices.
    world.step(6);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(world.engine().sceneName(), "Meadow");
    EXPECT_FALSE(world.log().contains("superseded"));
}

} // namespace
