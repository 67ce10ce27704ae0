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
    // Created second but started and updated first, because execution order counts before creation
    // order.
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
    // Recording the frame count shows when time advances: this hook still sees the old count,
    // while the physics step sees the new one.
    void beginFrame(Engine& e, float) override { journal().push_back("input@" + std::to_string(e.time().frameCount)); }
    void physicsStep(Engine& e) override { journal().push_back("physics t=" + std::to_string(e.time().frameCount)); }
    void endFrame(Engine&) override { journal().push_back("endFrame"); }
};

TEST(Frame, FrameRunsItsPhasesInOrder) {
    ProbeWorld world;
    world.engine().addService(std::make_unique<ProbeService>());
    Probe& a = world.probe("a");
    Probe& doomed = world.probe("doomed");
    // Even with no delay, the call waits for the frame and runs after the updates; the routine's
    // tick follows it.
    a.invoke("Ping", 0.0f);
    a.startRoutine(a.Ticker());
    journal().clear();
    // Destruction is deferred: the probe is still there when the step begins and is taken down
    // just before the services' endFrame.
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

struct Misuse {
    const char* name;
    void (*misuse)();
    const char* says; // a pattern of the line the program dies with
};

// Misusing the services stops the program in every build, naming the service's type.
TEST(EngineDeathTest, ASecondOrAMissingServiceStopsTheProgram) {
    const Misuse cases[] = {
        {"a second service of one type",
         [] {
             Engine engine;
             engine.addService(std::make_unique<LoneService>());
             engine.addService(std::make_unique<LoneService>());
         },
         "a second service of type .*LoneService"},
        {"a service that was never added", [] { Engine().service<LoneService>(); }, "no service of type .*LoneService"},
    };
    for (const Misuse& c : cases)
        EXPECT_DEATH(c.misuse(), c.says) << c.name;
}

// Misusing the object tree is a programmer error, asserted in the builds that keep asserts.
TEST(EngineDeathTest, MisusingTheObjectTreeStopsTheProgram) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are off in an optimised build";
#endif
    const Misuse cases[] = {
        {"adopting an object already in the world",
         [] {
             Engine engine;
             SceneObject& duck = engine.createObject("Duck");
             engine.adopt(std::unique_ptr<SceneObject>(&duck));
         },
         "inWorld_"},
        {"adopting another engine's object",
         [] {
             Engine engine, other;
             engine.adopt(std::make_unique<SceneObject>(other, "Duck"));
         },
         "engine\\(\\) == this"},
        {"adopting under a parent outside the world",
         [] {
             Engine engine;
             SceneObject loose(engine, "Loose");
             engine.adopt(std::make_unique<SceneObject>(engine, "Duck"), &loose);
         },
         "parent->inWorld_"},
        {"keeping a detached object through scene switches",
         [] {
             Engine engine;
             SceneObject loose(engine, "Loose");
             engine.dontDestroyOnLoad(loose);
         },
         "object.inWorld_"},
        {"reparenting a detached object",
         [] {
             Engine engine;
             SceneObject loose(engine, "Loose");
             loose.setParent(&engine.createObject("Parent"));
         },
         "reparenting works on objects in the world"},
        {"making an object its own ancestor",
         [] {
             Engine engine;
             SceneObject& parent = engine.createObject("Parent");
             parent.setParent(&engine.createObject("Child", &parent));
         },
         "its own ancestor"},
    };
    for (const Misuse& c : cases)
        EXPECT_DEATH(c.misuse(), c.says) << c.name;
}

// Adds a Probe to its own object in its first per-frame step.
class Spawner : public Component {
    MALLARD_COMPONENT(Spawner)
    void update() override {
        // The Spawner itself is the first component, so more than one means the probe is already
        // there. Without this check a new probe would be added every frame.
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
    // The probe missed the frame it was created in, so its start and first update both fall in the
    // next one.
    EXPECT_EQ(journal(), (std::vector<std::string>{"late.start", "late.update"}));
    EXPECT_EQ(spawner.gameObject().components().size(), 2u);
}

// Switches its peer off in its own per-frame step.
class Switcher : public Probe {
    MALLARD_COMPONENT(Switcher)
public:
    void update() override {
        Probe::update();
        if (peer) peer->setEnabled(false);
    }
};
MALLARD_DEFINE_COMPONENT(Switcher, {});

// A class that a hand-made type creates: it has no type of its own, so it is stepped through its virtual step.
class Unregistered : public Probe {
public:
    void update() override {
        std::string line = label; // appended, not "+": GCC 12 warns falsely on the sum at -O3
        line += ".own-update";
        journal().push_back(line);
    }
};

TEST(Frame, UpdatesKeepTheirOrderAcrossClassesAndSkipWhatAnEarlierStepSwitchedOff) {
    ProbeWorld world;
    TypeInfo handMade;
    handMade.name = "HandMade";
    handMade.create = []() -> std::unique_ptr<Component> { return std::make_unique<Unregistered>(); };
    world.probe("a");
    Switcher& s = world.probe<Switcher>("s");
    world.probe("b");
    world.object("u").addComponent(handMade); // journals under the default label, "p"
    Probe& c = world.probe("c");
    s.peer = Ref<Probe>(c);
    world.step();
    journal().clear();
    c.setEnabled(true);
    world.step();
    // c is switched off by s earlier in the same frame, then on again before the next.
    EXPECT_EQ(journal(), (std::vector<std::string>{"c.enabled", "a.update", "s.update", "c.disabled", "b.update",
                                                   "p.own-update"}));
}

} // namespace
