#include "platform/physics/SphereCollider.h"
#include "support/PhysicsTestWorld.h"
#include "support/Probe.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace mallard;
using mallard::test::journal;
using mallard::test::PhysicsTestWorld;
using mallard::test::Probe;

namespace {

struct TriggerWorld : PhysicsTestWorld {
    TriggerWorld() { journal().clear(); }

    // A probe that writes only the trigger steps its object gets: "Zone.enter Duck".
    static void listen(SceneObject& object) {
        Probe& probe = object.addComponent<Probe>();
        probe.label = object.name;
        probe.writesSteps = false;
    }

    BoxCollider& zone(const glm::vec3& center, bool isStatic = true) {
        BoxCollider& b = box("Zone", center, {2, 2, 2}, isStatic);
        b.isTrigger = true;
        refresh(b);
        listen(b.gameObject());
        return b;
    }
    CharacterController& duck(const std::string& name, const glm::vec3& at) {
        CharacterController& c = character(name, at);
        listen(c.gameObject());
        return c;
    }
    // Steps once and returns what the journal got in that step.
    std::vector<std::string> stepOnce() {
        journal().clear();
        step();
        return journal();
    }
};

using Lines = std::vector<std::string>;

TEST(Triggers, EnterOnTheFirstStepStayOnLaterOnesExitWhenItEnds) {
    TriggerWorld w;
    w.zone({0, 1, 0});
    auto& duck = w.duck("Duck", {-3, 1, 0});
    w.step(); // components start
    EXPECT_EQ(w.stepOnce(), Lines{});
    duck.transform().setPosition({0, 1, 0});
    EXPECT_EQ(w.stepOnce(), (Lines{"Zone.enter Duck", "Duck.enter Zone"}));
    EXPECT_EQ(w.stepOnce(), (Lines{"Zone.stay Duck", "Duck.stay Zone"}));
    EXPECT_EQ(w.stepOnce(), (Lines{"Zone.stay Duck", "Duck.stay Zone"}));
    duck.move({3, 0, 0});
    EXPECT_EQ(w.stepOnce(), (Lines{"Zone.exit Duck", "Duck.exit Zone"}));
    EXPECT_EQ(w.stepOnce(), Lines{});
}

TEST(Triggers, TwoBodiesInOneTriggerAndOneLeaves) {
    TriggerWorld w;
    w.zone({0, 1, 0});
    auto& a = w.duck("A", {-0.5f, 1, 0});
    w.duck("B", {0.5f, 1, 0});
    w.step();
    w.step();
    a.transform().setPosition({-5, 1, 0});
    EXPECT_EQ(w.stepOnce(), (Lines{"Zone.exit A", "A.exit Zone", "Zone.stay B", "B.stay Zone"}));
    EXPECT_EQ(w.stepOnce(), (Lines{"Zone.stay B", "B.stay Zone"}));
}

TEST(Triggers, ADestroyedOrDeactivatedBodySendsNoExit) {
    TriggerWorld w;
    w.zone({0, 1, 0});
    auto& gone = w.duck("Gone", {-0.5f, 1, 0});
    auto& hidden = w.duck("Hidden", {0.5f, 1, 0});
    w.step();
    w.step();
    w.engine().destroy(gone.gameObject());
    hidden.gameObject().setActive(false);
    EXPECT_EQ(w.stepOnce(), (Lines{"Zone.stay Gone", "Gone.stay Zone"})); // destroyed at the end of the frame
    EXPECT_EQ(w.stepOnce(), Lines{});
    hidden.gameObject().setActive(true); // back in the world: a new overlap
    EXPECT_EQ(w.stepOnce(), (Lines{"Zone.enter Hidden", "Hidden.enter Zone"}));
}

// Three zones over one spot and four ducks in all of them; some bodies leave the world (in the order given), then the
// ducks left walk out. The exits come in the order they come with nobody removed (each zone in the order it was
// made, its ducks in theirs), less those of the removed, whatever the order of removal.
TEST(Triggers, RemovingBodiesInAnyOrderKeepsTheOrderOfTheOtherExits) {
    const std::vector<std::string> zones = {"Z0", "Z1", "Z2"}, ducks = {"D0", "D1", "D2", "D3"};
    const std::vector<std::vector<std::string>> removals = {
        {},
        {"D1"},
        {"D3", "D0"},
        {"D0", "D3"},
        {"Z1"},
        {"D2", "Z0", "D0"},
        {"Z2", "D1", "Z0"},
        {"Z0", "Z2"},
        {"D3", "D2", "D1", "D0"},
    };
    for (const auto& removed : removals) {
        const std::string label = ::testing::PrintToString(removed);
        TriggerWorld w;
        std::map<std::string, SceneObject*, std::less<>> bodies;
        for (const std::string& name : zones) {
            BoxCollider& zone = w.box(name, {0, 1, 0}, {3, 3, 3});
            zone.isTrigger = true;
            PhysicsTestWorld::refresh(zone);
            TriggerWorld::listen(zone.gameObject());
            bodies[name] = &zone.gameObject();
        }
        for (size_t i = 0; i < ducks.size(); ++i)
            bodies[ducks[i]] = &w.duck(ducks[i], {-0.6f + 0.4f * static_cast<float>(i), 1, 0}).gameObject();
        w.step();
        w.step();
        for (const std::string& name : removed)
            bodies[name]->setActive(false);
        for (const std::string& name : ducks)
            bodies[name]->transform().setPosition({20, 1, 0});
        const auto gone = [&](const std::string& name) {
            return std::find(removed.begin(), removed.end(), name) != removed.end();
        };
        Lines expected;
        for (const std::string& zone : zones)
            for (const std::string& duck : ducks)
                if (!gone(zone) && !gone(duck)) {
                    expected.push_back(zone + ".exit " + duck);
                    expected.push_back(duck + ".exit " + zone);
                }
        EXPECT_EQ(w.stepOnce(), expected) << label;
        EXPECT_EQ(w.stepOnce(), Lines{}) << label;
    }
}

TEST(Triggers, ATriggerMovedOntoABodyReportsIt) {
    TriggerWorld w;
    BoxCollider& zone = w.zone({10, 1, 0}, /*isStatic=*/false);
    w.duck("Duck", {0, 1, 0});
    w.step();
    EXPECT_EQ(w.stepOnce(), Lines{});
    zone.transform().setPosition({0.5f, 1, 0});
    EXPECT_EQ(w.stepOnce(), (Lines{"Zone.enter Duck", "Duck.enter Zone"}));
}

TEST(Triggers, PlainMovingCollidersReportButScenerySecondTriggersAndOwnObjectDoNot) {
    TriggerWorld w;
    BoxCollider& zone = w.zone({0, 1, 0});
    auto& solid = zone.gameObject().addComponent<BoxCollider>(); // a solid on the trigger's own object
    solid.size = {1, 1, 1};
    auto& ball = w.object("Ball").addComponent<SphereCollider>(); // moving, not static: reports
    TriggerWorld::listen(ball.gameObject());
    TriggerWorld::listen(w.box("Rock", {0.5f, 1, 0}, {0.5f, 0.5f, 0.5f}).gameObject()); // static scenery
    BoxCollider& other = w.box("Other", {-1.4f, 1, 0}, {1, 1, 1}, false);               // a second trigger, overlapping
    other.isTrigger = true;
    PhysicsTestWorld::refresh(other);
    TriggerWorld::listen(other.gameObject());
    ball.transform().setPosition({20, 1, 0});
    w.step();
    ball.transform().setPosition({0, 1, 0});
    EXPECT_EQ(w.stepOnce(), (Lines{"Zone.enter Ball", "Ball.enter Zone"}));
}

// Hides whatever enters its trigger, as a pickup does.
class Hider : public Component {
    MALLARD_COMPONENT(Hider)
public:
    void onTriggerEnter(SceneObject& other) override { other.setActive(false); }
};
MALLARD_DEFINE_COMPONENT(Hider, {});

TEST(Triggers, AHandlerThatDeactivatesTheOtherSideStopsItsReport) {
    TriggerWorld w;
    w.zone({0, 1, 0}).gameObject().addComponent<Hider>();
    auto& duck = w.duck("Duck", {5, 1, 0});
    w.step();
    duck.transform().setPosition({0, 1, 0});
    EXPECT_EQ(w.stepOnce(), Lines{"Zone.enter Duck"}); // the duck is inactive before its own report
    EXPECT_EQ(w.stepOnce(), Lines{});                  // and left the world without an exit
    EXPECT_FALSE(duck.inWorld());
}

} // namespace
