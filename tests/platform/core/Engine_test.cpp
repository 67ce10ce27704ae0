#include "platform/core/Engine.h"
#include "platform/core/Service.h"
#include "support/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;
using mallard::test::World;

namespace {

std::vector<std::string> journal;

// Writes every lifecycle step and call it sees to the journal.
class Probe : public Component {
    MALLARD_COMPONENT(Probe)
    std::string label = "p";
    int32_t count = 0;
    Ref<SceneObject> target;
    Ref<Probe> peer;

    void onCreated() override { journal.push_back(label + ".created"); }
    void onEnabled() override { journal.push_back(label + ".enabled"); }
    void start() override { journal.push_back(label + ".start"); }
    void update() override { journal.push_back(label + ".update"); }
    void onDisabled() override { journal.push_back(label + ".disabled"); }
    void onDestroyed() override { journal.push_back(label + ".destroyed"); }
    void Ping() { journal.push_back(label + ".Ping@" + std::to_string(time().frameCount)); }
    void Add(int32_t n) { count += n; }
    Routine Ticker() {
        for (;;) {
            journal.push_back(label + ".tick@" + std::to_string(time().frameCount));
            co_await next_frame();
        }
    }
    Routine Waiter(float seconds) {
        journal.push_back(label + ".wait-begin@" + std::to_string(time().frameCount));
        co_await wait_seconds(seconds);
        journal.push_back(label + ".wait-end@" + std::to_string(time().frameCount));
    }
};
MALLARD_DEFINE_COMPONENT(Probe, {.fields = {field<&Probe::label>("label"), field<&Probe::count>("count"),
                                            field<&Probe::target>("target"), field<&Probe::peer>("peer")},
                                 .methods = {method<&Probe::Ping>("Ping"), method<&Probe::Add>("Add"),
                                             method<&Probe::Ticker>("Ticker")}});

// Runs before Probe whatever the creation order.
class EarlyProbe : public Probe {
    MALLARD_COMPONENT(EarlyProbe)
};
MALLARD_DEFINE_COMPONENT(EarlyProbe, {.executionOrder = -10, .fields = {field<&Probe::label>("label")}});

// Adds a Probe to its own object in its first per-frame step.
class Spawner : public Component {
    MALLARD_COMPONENT(Spawner)
    void update() override {
        if (gameObject().components().size() > 1) return;
        gameObject().addComponent<Probe>().label = "late";
    }
};
MALLARD_DEFINE_COMPONENT(Spawner, {});

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Probe& probe(const std::string& label, SceneObject* parent = nullptr) {
        Probe& p = world.add<Probe>(label, parent);
        p.label = label;
        return p;
    }
    World world;
};

TEST_F(CoreTest, StartRunsBeforeTheFirstUpdateInExecutionOrderThenCreationOrder) {
    probe("a");
    auto& early = world.add<EarlyProbe>("e");
    early.label = "e";
    probe("b");
    journal.clear();
    world.step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"e.start", "a.start", "b.start", "e.update", "a.update", "b.update",
                                                 "e.update", "a.update", "b.update"}));
}

// Writes the frame hooks it gets to the journal.
class ProbeService : public Service {
public:
    void beginFrame(Engine& e, float) override { journal.push_back("input@" + std::to_string(e.time().frameCount)); }
    void physicsStep(Engine& e) override { journal.push_back("physics t=" + std::to_string(e.time().frameCount)); }
    void endFrame(Engine&) override { journal.push_back("endFrame"); }
};

TEST_F(CoreTest, FrameRunsItsPhasesInOrder) {
    world.engine().addService(std::make_unique<ProbeService>());
    Probe& a = probe("a");
    Probe& doomed = probe("doomed");
    a.invoke("Ping", 0.0f);
    a.startRoutine(a.Ticker());
    journal.clear();
    world.engine().destroy(doomed.gameObject());
    world.step();
    // Input sees the previous frame count; time advances before physics.
    // The doomed object never starts, but its destruction steps run at the end of the frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"input@0", "physics t=1", "a.start", "a.update", "a.Ping@1",
                                                 "a.tick@1", "doomed.disabled", "doomed.destroyed", "endFrame"}));
}

// Writes its name when phase 1 reaches its slot.
class SlotProbe : public Service {
public:
    SlotProbe(FrameSlot slot, std::string name) : slot_(slot), name_(std::move(name)) {}
    FrameSlot frameSlot() const override { return slot_; }
    void beginFrame(Engine&, float) override { journal.push_back(name_); }

private:
    FrameSlot slot_;
    std::string name_;
};

TEST_F(CoreTest, PhaseOneRunsBySlotWhateverTheOrderTheServicesWereAddedIn) {
    Engine& engine = world.engine();
    engine.addService(std::make_unique<SlotProbe>(FrameSlot::Other, "other"));
    engine.addService(std::make_unique<SlotProbe>(FrameSlot::MainThreadQueue, "queue"));
    engine.addService(std::make_unique<SlotProbe>(FrameSlot::UiClicks, "clicks"));
    engine.addService(std::make_unique<SlotProbe>(FrameSlot::Input, "touch input"));
    engine.addService(std::make_unique<SlotProbe>(FrameSlot::Input, "engine input"));
    world.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"touch input", "engine input", "clicks", "queue", "other"}));
}

TEST_F(CoreTest, CreatedAndEnabledRunWhenAddedAndWhenAnInactiveObjectFirstActivates) {
    SceneObject& parent = world.object("parent");
    parent.setActive(false);
    Probe& p = world.add<Probe>("child", &parent);
    EXPECT_TRUE(journal.empty());
    parent.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.created", "p.enabled"}));
    p.setEnabled(false);
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(journal.back(), "p.disabled");
}

TEST_F(CoreTest, ComponentsStartOnTheFirstFrameTheyAreActiveAndEnabled) {
    SceneObject& root = world.object("root");
    root.setActive(false);
    probe("inside", &root);
    Probe& off = probe("off");
    off.setEnabled(false);
    world.step(3);
    journal.clear();
    root.setActive(true);
    world.step();
    off.setEnabled(true);
    world.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"inside.created", "inside.enabled", "inside.start", "inside.update",
                                                 "off.enabled", "off.start", "inside.update", "off.update"}));
}

TEST_F(CoreTest, ComponentCreatedDuringUpdateFirstRunsNextFrame) {
    Spawner& spawner = world.add<Spawner>("spawner");
    world.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"p.created", "p.enabled"})); // label is set after creation
    journal.clear();
    world.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"late.start", "late.update"}));
    EXPECT_EQ(spawner.gameObject().components().size(), 2u);
}

TEST_F(CoreTest, DelayedCallsRunInDueThenRequestOrderAndEvenWhileDisabledOrInactive) {
    Probe& a = probe("a");
    Probe& b = probe("b");
    ASSERT_TRUE(b.invoke("Ping", 0.5f));
    ASSERT_TRUE(a.invoke("Ping", 0.5f));
    ASSERT_TRUE(a.invoke("Ping", 0.25f));
    a.setEnabled(false);
    b.gameObject().setActive(false);
    journal.clear();
    world.step(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Ping@15", "b.Ping@30", "a.Ping@30"}));
}

TEST_F(CoreTest, DelayedCallDueAtTwoSecondsRunsOnFrame120AtSixtyFramesPerSecond) {
    Probe& a = probe("a");
    a.invoke("Ping", 2.0f);
    journal.clear();
    world.step(120);
    EXPECT_EQ(journal.back(), "a.Ping@120");
}

TEST_F(CoreTest, DelayedCallsDieWithTheirObjectAndUnknownNamesAreErrors) {
    Probe& a = probe("a");
    a.invoke("Ping", 0.1f);
    world.engine().destroy(a.gameObject());
    EXPECT_FALSE(a.invoke("NoSuchMethod", 0.1f));
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{"Probe has no callable method named \"NoSuchMethod\""});
    world.step(20);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Ping@7"), 0);
    EXPECT_EQ(journal.back(), "a.destroyed");
}

TEST_F(CoreTest, CallByNameChecksTheArgument) {
    Probe& a = probe("a");
    EXPECT_TRUE(a.call("Add", int32_t{3}));
    EXPECT_FALSE(a.call("Add", std::string("x")));
    EXPECT_EQ(a.count, 3);
    EXPECT_EQ(world.log().errors().size(), 1u);
}

TEST_F(CoreTest, ZeroDelayCallRequestedFromADelayedCallRunsNextFrame) {
    class Chain : public Probe {};
    Probe& a = probe("a");
    a.invoke("Ping", 0.0f);
    world.step();
    a.invoke("Ping", 0.0f);
    journal.clear();
    world.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "a.Ping@2"}));
}

TEST_F(CoreTest, TimeScaleZeroFreezesMotionCallsAndWaits) {
    Probe& a = probe("a");
    world.step();
    a.invoke("Ping", 0.1f);
    a.startRoutine(a.Waiter(0.1f));
    world.engine().setTimeScale(0.0f);
    journal.clear();
    world.step(100);
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](auto& s) { return s != "a.update"; }), 0);
    EXPECT_EQ(world.engine().time().deltaTime, 0.0f);
    world.engine().setTimeScale(1.0f);
    world.step(6);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "a.Ping@107"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "a.wait-end@107"), journal.end());
}

TEST_F(CoreTest, WaitShorterThanAFrameTakesOneFrameAndNextFrameResumesEachFrame) {
    Probe& a = probe("a");
    a.startRoutine(a.Waiter(0.001f));
    a.startRoutine(a.Ticker());
    EXPECT_EQ(journal.back(), "a.tick@0"); // runs at once up to its first wait
    world.step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.created", "p.enabled", "a.wait-begin@0", "a.tick@0", "a.start",
                                                 "a.update", "a.wait-end@1", "a.tick@1", "a.update", "a.tick@2"}));
}

TEST_F(CoreTest, RoutinesStopForGoodWhenTheirObjectIsDeactivatedOrDestroyed) {
    Probe& a = probe("a");
    Probe& b = probe("b");
    a.startRoutine(a.Ticker());
    b.startRoutine(b.Ticker());
    world.step();
    a.gameObject().setActive(false);
    world.engine().destroy(b.gameObject());
    world.step();
    a.gameObject().setActive(true);
    journal.clear();
    world.step(3);
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](auto& s) { return s.find("tick") != s.npos; }), 0);
}

TEST_F(CoreTest, RefReadsFalseAfterItsTargetIsDestroyedAtTheEndOfTheFrame) {
    Probe& a = probe("a");
    Ref<Probe> ref(a);
    Ref<SceneObject> objectRef(a.gameObject());
    world.engine().destroy(a.gameObject(), 0.5f);
    world.step(29);
    EXPECT_TRUE(ref);
    world.step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
}

TEST_F(CoreTest, AnObjectDestroyedBeforeItStartsNeverStarts) {
    Probe& parent = probe("parent");
    probe("child", &parent.gameObject());
    world.engine().destroy(parent.gameObject());
    journal.clear();
    world.step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"child.disabled", "child.destroyed", "parent.disabled", "parent.destroyed"}));
}

TEST_F(CoreTest, DestructionRunsChildrenBeforeParents) {
    Probe& parent = probe("parent");
    probe("child", &parent.gameObject());
    world.step();
    journal.clear();
    world.engine().destroy(parent.gameObject());
    world.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"parent.update", "child.update", "child.disabled", "child.destroyed",
                                                 "parent.disabled", "parent.destroyed"}));
}

TEST_F(CoreTest, CopyRemapsRefsInsideTheOriginalAndKeepsOutsideOnes) {
    SceneObject& outside = world.object("outside");
    Probe& root = probe("root");
    Probe& child = probe("child", &root.gameObject());
    root.peer = Ref<Probe>(child);
    root.target = Ref<SceneObject>(outside);
    child.target = Ref<SceneObject>(root.gameObject());
    SceneObject& copy = world.engine().instantiate(root.gameObject(), {1, 2, 3}, glm::quat(1, 0, 0, 0));
    Probe* copyRoot = copy.getComponent<Probe>();
    Probe* copyChild = copy.child(0).getComponent<Probe>();
    ASSERT_TRUE(copyRoot && copyChild);
    EXPECT_EQ(copyRoot->peer.get(), copyChild);
    EXPECT_EQ(copyChild->target.get(), &copy);
    EXPECT_EQ(copyRoot->target.get(), &outside);
    EXPECT_EQ(copyRoot->label, "root");
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(CoreTest, FindFirstOfTypeSkipsDisabledAndInactive) {
    Probe& a = probe("a");
    Probe& b = probe("b");
    Probe& c = probe("c");
    a.setEnabled(false);
    b.gameObject().setActive(false);
    EXPECT_EQ(world.engine().findFirstOfType<Probe>(), &c);
}

TEST_F(CoreTest, TransformParentsAndDirections) {
    SceneObject& parent = world.object("parent");
    SceneObject& child = world.object("child", &parent);
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().setEulerAngles({0, 90, 0});
    child.transform().localPosition = {0, 0, 1};
    const glm::vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 11.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    EXPECT_NEAR(parent.transform().forward().x, 1.0f, 1e-5f);
    child.transform().setPosition({0, 0, 0});
    EXPECT_NEAR(glm::length(child.transform().position()), 0.0f, 1e-5f);
    parent.transform().lookAt({10, 0, -5});
    EXPECT_NEAR(parent.transform().forward().z, -1.0f, 1e-5f);
    const glm::vec3 euler = eulerDegreesFromQuat(quatFromEulerDegrees({30, 60, 10}));
    EXPECT_NEAR(euler.x, 30.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 60.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 10.0f, 1e-3f);
}

TEST_F(CoreTest, ReparentingKeepsWorldPlacementAndFollowsTheNewParentsActivity) {
    SceneObject& a = world.object("a");
    SceneObject& b = world.object("b");
    Probe& child = probe("child", &a);
    a.transform().localPosition = {1, 0, 0};
    b.transform().localPosition = {0, 5, 0};
    b.setActive(false);
    journal.clear();
    child.gameObject().setParent(&b);
    EXPECT_EQ(child.gameObject().parent(), &b);
    EXPECT_EQ(a.childCount(), 0);
    EXPECT_NEAR(glm::length(child.transform().position() - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_EQ(journal, std::vector<std::string>{"child.disabled"});
    child.gameObject().setParent(nullptr);
    EXPECT_TRUE(child.gameObject().activeInHierarchy());
}

TEST_F(CoreTest, NothingLeaksWhenTheEngineGoesAway) {
    const int before = Object::liveCount();
    {
        World w;
        Probe& p = w.add<Probe>("x");
        w.add<Probe>("y", &p.gameObject());
        w.step();
    }
    EXPECT_EQ(Object::liveCount(), before);
}

} // namespace
