// Bodies leaving a world full of trigger overlaps: T large trigger boxes over one floor area and N capsule
// characters standing in all of them (T x N pairs). After the pairs are in place, the N bodies are switched off one
// by one (each leaves the world and its overlaps are dropped without an exit), then switched on again and a frame
// steps. Five rounds; the median round is printed:
//   trigger_removal triggers=T bodies=N pairs=P removal_us=X step_us=Y exits=E
// removal_us is the mean cost of one body leaving; step_us the frame that follows with every pair back (the
// physics step that finds the overlaps and tells them apart). No exit may be sent: exits counts them (0).

#include "BenchUtil.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>
#include <cstdio>
#include <vector>

using namespace mallard;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kRounds = 5;
constexpr float kSide = 40.0f; // the triggers cover this square; the bodies stand on a grid inside it

long stays = 0;
long exits = 0;

class CountingTrigger : public Component {
    MALLARD_COMPONENT(CountingTrigger)
public:
    void onTriggerStay(SceneObject&) override { ++stays; }
    void onTriggerExit(SceneObject&) override { ++exits; }
};
MALLARD_DEFINE_COMPONENT(CountingTrigger, {});

void rejoin(PhysicsBody& body) {
    body.setEnabled(false);
    body.setEnabled(true);
}

std::vector<CharacterController*> build(Engine& engine, int triggers, int bodies) {
    for (int i = 0; i < triggers; ++i) {
        SceneObject& o = engine.createObject("Trigger");
        o.transform().localPosition = {0.0f, 1.0f, 0.0f};
        BoxCollider& box = o.addComponent<BoxCollider>();
        box.size = {kSide + 2.0f, 4.0f, kSide + 2.0f};
        box.isStatic = true;
        box.isTrigger = true;
        rejoin(box);
        o.addComponent<CountingTrigger>();
    }
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(bodies))));
    std::vector<CharacterController*> made;
    for (int i = 0; i < bodies; ++i) {
        SceneObject& o = engine.createObject("Body");
        o.transform().localPosition = {-kSide / 2 + kSide * (static_cast<float>(i % side) + 0.5f) / side, 1.0f,
                                       -kSide / 2 + kSide * (static_cast<float>(i / side) + 0.5f) / side};
        CharacterController& c = o.addComponent<CharacterController>();
        c.radius = 0.3f;
        c.height = 1.6f;
        rejoin(c);
        made.push_back(&c);
    }
    return made;
}

} // namespace

int main(int argc, char** argv) {
    const int triggers = bench::intArg(argc, argv, "--triggers", 100);
    const int bodies = bench::intArg(argc, argv, "--bodies", 1000);
    if (triggers <= 0 || bodies <= 0) {
        std::fprintf(stderr, "usage: trigger_removal [--triggers T] [--bodies N] (both > 0)\n");
        return 1;
    }
    Engine engine;
    engine.addService(std::make_unique<PhysicsWorld>());
    const std::vector<CharacterController*> made = build(engine, triggers, bodies);
    engine.tick(kDt); // every pair entered, before the triggers' start steps
    engine.tick(kDt); // every pair stays
    const long pairs = stays;
    std::vector<double> removalUs, stepUs;
    for (int round = 0; round < kRounds; ++round) {
        const double t0 = bench::nowUs();
        for (CharacterController* c : made)
            c->setEnabled(false);
        removalUs.push_back((bench::nowUs() - t0) / bodies);
        for (CharacterController* c : made)
            c->setEnabled(true);
        const double t1 = bench::nowUs();
        engine.tick(kDt);
        stepUs.push_back(bench::nowUs() - t1);
    }
    std::printf("trigger_removal triggers=%d bodies=%d pairs=%ld removal_us=%.2f step_us=%.0f exits=%ld\n", triggers,
                bodies, pairs, bench::stats(removalUs).median, bench::stats(stepUs).median, exits);
    return 0;
}
