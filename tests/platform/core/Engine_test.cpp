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

// Writes its name when phase 1 reaches its slot.
class SlotProbe : public Service {
public:
    SlotProbe(FrameSlot slot, std::string name) : slot_(slot), name_(std::move(name)) {}
    FrameSlot frameSlot() const override { return slot_; }
    void beginFrame(Engine&, float) override { journal().push_back(name_); }

private:
    FrameSlot slot_;
    std::string name_;
};

TEST(Frame, PhaseOneRunsBySlotWhateverTheOrderTheServicesWereAddedIn) {
    ProbeWorld world;
    Engine& engine = world.engine();
    engine.addService(std::make_unique<SlotProbe>(FrameSlot::Other, "other"));
    engine.addService(std::make_unique<SlotProbe>(FrameSlot::MainThreadQueue, "queue"));
    engine.addService(std::make_unique<SlotProbe>(FrameSlot::UiClicks, "clicks"));
    engine.addService(std::make_unique<SlotProbe>(FrameSlot::Input, "touch input"));
    engine.addService(std::make_unique<SlotProbe>(FrameSlot::Input, "engine input"));
    world.step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"touch input", "engine input", "clicks", "queue", "other"}));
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
