#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "support/World.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace mallard::test {

// What probes saw, in order, as "label.step" lines. Shared by every probe of a test; ProbeWorld empties it.
std::vector<std::string>& journal();

// Writes every lifecycle step, trigger step and call it gets to the journal.
class Probe : public Component {
    MALLARD_COMPONENT(Probe)
public:
    std::string label = "p";
    int32_t count = 0;
    Ref<SceneObject> target;
    Ref<Probe> peer;
    // False: only trigger steps and calls are written (tests of triggers and clicks read just those).
    bool writesSteps = true;

    void onCreated() override { step("created"); }
    void onEnabled() override { step("enabled"); }
    void start() override { step("start"); }
    void update() override { step("update"); }
    void onDisabled() override { step("disabled"); }
    void onDestroyed() override { step("destroyed"); }
    void onTriggerEnter(SceneObject& other) override { write({".enter ", other.name}); }
    void onTriggerStay(SceneObject& other) override { write({".stay ", other.name}); }
    void onTriggerExit(SceneObject& other) override { write({".exit ", other.name}); }

    // Callable by name: "label.Ping@frame".
    void Ping();
    void Page(int32_t page);
    void Scale(float factor);
    void Add(int32_t n) { count += n; }
    // Writes "label.Chain@frame" and asks for Ping with zero delay.
    void Chain();
    // Writes "label.tick@frame" every frame.
    Routine Ticker();
    // Writes "label.wait-begin@frame", waits, then "label.wait-end@frame".
    Routine Waiter(float seconds);

private:
    void step(const char* name) {
        if (writesSteps) write({".", name});
    }
    // The label and the parts, as one line.
    void write(std::initializer_list<std::string_view> parts);
    std::string frame() const;
};

// Runs before Probe whatever the creation order.
class EarlyProbe : public Probe {
    MALLARD_COMPONENT(EarlyProbe)
};

// A world whose tests read the journal; it starts empty.
class ProbeWorld : public World {
public:
    explicit ProbeWorld(float dt = 1.0f / 60.0f);
    // A probe (or an early one) on a new object, both named label.
    template <class P = Probe> P& probe(const std::string& label, SceneObject* parent = nullptr) {
        P& p = add<P>(label, parent);
        p.label = label;
        return p;
    }
};

} // namespace mallard::test
