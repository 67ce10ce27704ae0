#include "support/Probe.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;
using namespace mallard::test;

namespace {

TEST(Frame, StartRunsBeforeTheFirstUpdateInExecutionOrderThenCreationOrder) {
    ProbeWorld world;
    world.probe("a");
    world.probe<EarlyProbe>("e");
    world.probe("b");
    journal().clear();
    world.step(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"e.start", "a.start", "b.start", "e.update", "a.update", "b.update",
                                                   "e.update", "a.update", "b.update"}));
}

// Writes the frame hooks it gets to the journal.
class ProbeService : public Service {
public:
    void beginFrame(Engine& e, float) override { journal().push_back("input@" + std::to_string(e.time().frameCount)); }
    void physicsStep(Engine& e) override { journal().push_back("physics t=" + std::to_string(e.time().frameCount)); }
    void endFrame(Engine&) override { journal().push_back("endFrame"); }
};

TEST(Frame, FrameRunsItsPhasesInOrder) {
    ProbeWorld world;
    world.engine().addService(std::make_unique<ProbeService>());
    Probe& a = world.probe("a");
    Probe& doomed = world.probe("doomed");
    a.invoke("Ping", 0.0f);
    a.startRoutine(a.Ticker());
    journal().clear();
    world.engine().destroy(doomed.gameObject());
    world.step();
    // Input sees the previous frame count; time advances before physics.
    // The doomed object never starts, but its destruction steps run at the end of the frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"input@0", "physics t=1", "a.start", "a.update", "a.Ping@1",
                                                   "a.tick@1", "doomed.disabled", "doomed.destroyed", "endFrame"}));
}

// Writes its name at each frame hook it gets. Several are added, told apart by name.
class SlotProbe : public Service {
public:
    struct Slots {
        FrameSlot begin = FrameSlot::Other;
        PhysicsSlot physics = PhysicsSlot::Other;
        EndSlot end = EndSlot::Other;
    };
    SlotProbe(std::string name, Slots slots) : name_(std::move(name)), slots_(slots) {}
    FrameSlot frameSlot() const override { return slots_.begin; }
    PhysicsSlot physicsSlot() const override { return slots_.physics; }
    EndSlot endSlot() const override { return slots_.end; }
    bool allowsSeveral() const override { return true; }
    void beginFrame(Engine&, float) override { journal().push_back("begin " + name_); }
    void physicsStep(Engine&) override { journal().push_back("physics " + name_); }
    void endFrame(Engine&) override { journal().push_back("end " + name_); }

private:
    std::string name_;
    Slots slots_;
};

TEST(Frame, EveryHookRunsBySlotWhateverTheOrderTheServicesWereAddedIn) {
    ProbeWorld world;
    Engine& engine = world.engine();
    engine.addService(std::make_unique<SlotProbe>("other", SlotProbe::Slots{}));
    engine.addService(std::make_unique<SlotProbe>(
        "queue", SlotProbe::Slots{.begin = FrameSlot::MainThreadQueue, .end = EndSlot::Animation}));
    engine.addService(std::make_unique<SlotProbe>(
        "clicks", SlotProbe::Slots{.begin = FrameSlot::UiClicks, .end = EndSlot::AdNetworks}));
    engine.addService(std::make_unique<SlotProbe>(
        "touch",
        SlotProbe::Slots{.begin = FrameSlot::Input, .physics = PhysicsSlot::Collisions, .end = EndSlot::AdScreen}));
    engine.addService(std::make_unique<SlotProbe>(
        "keys", SlotProbe::Slots{.begin = FrameSlot::Input, .physics = PhysicsSlot::Collisions}));
    world.step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"begin touch", "begin keys", "begin clicks", "begin queue",
                                                   "begin other", "physics touch", "physics keys", "physics other",
                                                   "physics queue", "physics clicks", "end touch", "end clicks",
                                                   "end queue", "end other", "end keys"}));
}

class LoneService : public Service {};

// Programmer errors of the object tree and the services stop the program with a line that says what went wrong.
TEST(EngineDeathTest, ProgrammerErrorsStopTheProgram) {
    const auto secondService = [] {
        Engine engine;
        engine.addService(std::make_unique<LoneService>());
        engine.addService(std::make_unique<LoneService>());
    };
    EXPECT_DEATH(secondService(), "a second service of type .*LoneService");
    const auto missingService = [] {
        Engine engine;
        engine.service<LoneService>();
    };
    EXPECT_DEATH(missingService(), "no service of type .*LoneService");
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are off in an optimised build";
#endif
    const auto adoptTwice = [] {
        Engine engine;
        auto object = std::make_unique<SceneObject>(engine, "Duck");
        SceneObject* raw = object.get();
        engine.adopt(std::move(object));
        engine.adopt(std::unique_ptr<SceneObject>(raw)); // already in the world
    };
    EXPECT_DEATH(adoptTwice(), "inWorld_");
    const auto adoptFromAnotherEngine = [] {
        Engine engine, other;
        engine.adopt(std::make_unique<SceneObject>(other, "Duck"));
    };
    EXPECT_DEATH(adoptFromAnotherEngine(), "engine\\(\\) == this");
    const auto ownAncestor = [] {
        Engine engine;
        SceneObject& parent = engine.createObject("Parent");
        SceneObject& child = engine.createObject("Child", &parent);
        parent.setParent(&child);
    };
    EXPECT_DEATH(ownAncestor(), "its own ancestor");
}

// Adds a Probe to its own object in its first per-frame step.
class Spawner : public Component {
    MALLARD_COMPONENT(Spawner)
    void update() override {
        if (gameObject().components().size() > 1) return;
        gameObject().addComponent<Probe>().label = "late";
    }
};
MALLARD_DEFINE_COMPONENT(Spawner, {});

TEST(Frame, ComponentCreatedDuringUpdateFirstRunsNextFrame) {
    ProbeWorld world;
    Spawner& spawner = world.add<Spawner>("spawner");
    world.step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"p.created", "p.enabled"})); // label is set after creation
    journal().clear();
    world.step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"late.start", "late.update"}));
    EXPECT_EQ(spawner.gameObject().components().size(), 2u);
}

} // namespace
