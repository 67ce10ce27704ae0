/*
 * Exercises buttons from the binding of a listener to the calls a click makes. A listener is a
 * target component, a method name and an optional int; it is checked when it is bound, and a click
 * calls the listeners in order. ButtonWorld builds its objects in code, SceneWorld loads them from
 * JSON. Probes write the calls they receive to one shared journal, which the tests compare with an
 * expected list, so entries made by creating objects or stepping frames have to be cleared before
 * the click under test.
 */
#include "platform/io/SceneReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiService.h"
#include "platform/ui/UiTypes.h"
#include "support/Probe.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;
using namespace mallard::test;

namespace {

// The references are initialised in declaration order, and each object needs the one above it as
// its parent. The resulting path, "Canvas/Panel/Play", is what the error messages quote.
struct ButtonWorld : ProbeWorld {
    SceneObject& canvas = object("Canvas");
    SceneObject& panel = object("Panel", &canvas);
    SceneObject& buttonObject = object("Play", &panel);
    Button& button = buttonObject.addComponent<Button>();

    ButtonWorld() { canvas.addComponent<Canvas>(); }

    // A probe that writes the calls it gets (and its per-frame steps, once it has started).
    Probe& target(const std::string& label) {
        Probe& p = probe(label);
        // Removes the entries the probe's creation made. The journal is shared, so this wipes the
        // other probes' entries too: make all targets before the first click.
        journal().clear();
        return p;
    }
};

TEST(Button, ClickRunsListenersInOrderWithTheirArguments) {
    ButtonWorld w;
    Probe& a = w.target("a");
    Probe& b = w.target("b");
    ASSERT_TRUE(w.button.addListener(a, "Ping"));
    ASSERT_TRUE(w.button.addListener(b, "Page", 3));
    // The first probe is bound again after the second, so the expected list tells order of binding
    // from grouping by target.
    ASSERT_TRUE(w.button.addListener(a, "Page", 0));
    EXPECT_TRUE(w.button.click());
    // "Ping@0" carries the probe's frame count, still 0 because no step has run; "Page(3)" carries
    // the int argument.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.Ping@0", "b.Page(3)", "a.Page(0)"}));
}

TEST(Button, RemovedListenerNoLongerRuns) {
    ButtonWorld w;
    Probe& a = w.target("a");
    Probe& b = w.target("b");
    w.button.addListener(a, "Ping");
    w.button.addListener(b, "Ping");
    w.button.addListener(a, "Ping");
    // Removal takes each listener that matches both target and method and returns how many went: 2
    // here, then 0, with the other probe's listener left in place.
    EXPECT_EQ(w.button.removeListener(a, "Ping"), 2);
    EXPECT_EQ(w.button.removeListener(a, "Ping"), 0);
    w.button.click();
    EXPECT_EQ(journal(), (std::vector<std::string>{"b.Ping@0"}));
}

TEST(Button, ListenerWhoseTargetIsGoneIsSkipped) {
    ButtonWorld w;
    Probe& first = w.target("first");
    Probe& doomed = w.target("doomed");
    Probe& last = w.target("last");
    w.button.addListener(first, "Ping");
    w.button.addListener(doomed, "Ping");
    w.button.addListener(last, "Page", 7);
    w.engine().destroy(doomed.gameObject());
    // After this step the destroyed probe is gone. The step also runs the surviving probes'
    // per-frame code, so the journal is cleared and their pings now show a count of 1.
    w.step();
    journal().clear();
    EXPECT_TRUE(w.button.click());
    EXPECT_EQ(journal(), (std::vector<std::string>{"first.Ping@1", "last.Page(7)"}));
    // Three were added; the one whose target is gone no longer counts.
    EXPECT_EQ(w.button.listenerCount(), 2);
}

// Edits the listeners of a button from inside its click.
class Editor : public Component {
    MALLARD_COMPONENT(Editor)
    Ref<Button> button;
    Ref<Probe> victim;

    // Called as a listener, so the button's list changes while the button is going through it.
    void RemoveVictim() { button->removeListener(*victim, "Ping"); }
    void AddVictim() { button->addListener(*victim, "Page", 1); }
};
// Listeners are looked up by these names; a method that is not registered here would be refused by
// addListener.
MALLARD_DEFINE_COMPONENT(Editor, {.methods = {method<&Editor::RemoveVictim>("RemoveVictim"),
                                              method<&Editor::AddVictim>("AddVictim")}});

TEST(Button, ListenerChangesDuringAClick) {
    // A listener removed by an earlier one does not run; one added during the click runs from the next click.
    ButtonWorld w;
    Probe& victim = w.target("victim");
    Editor& editor = w.add<Editor>("Editor");
    editor.button = w.button;
    editor.victim = victim;
    w.button.addListener(editor, "RemoveVictim");
    w.button.addListener(editor, "AddVictim");
    w.button.addListener(victim, "Ping");
    // In this click the first listener removes the victim's "Ping" before its turn comes, and the
    // second adds a "Page" that has to wait, so the victim gets no call at all.
    w.button.click();
    EXPECT_TRUE(journal().empty());
    // Now the waiting "Page" runs. The editor adds another one during this click as well, which
    // again waits, hence a single entry.
    w.button.click();
    EXPECT_EQ(journal(), (std::vector<std::string>{"victim.Page(1)"}));
}

TEST(Button, HandleRemovesItsListenerWhenItGoes) {
    ButtonWorld w;
    Probe& a = w.target("a");
    {
        ListenerHandle h = w.button.connect(a, "Page", 5);
        EXPECT_TRUE(h.connected());
        // Moving hands the listener over without disconnecting it: the old handle lets go, and the
        // listener now lasts as long as the new one.
        ListenerHandle moved = std::move(h);
        EXPECT_FALSE(h.connected());
        EXPECT_TRUE(moved.connected());
        w.button.click();
    }
    // Both handles ended with the block, so this click adds nothing and the journal keeps the one
    // call made inside it.
    w.button.click();
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.Page(5)"}));
    EXPECT_EQ(w.button.listenerCount(), 0);
}

TEST(Button, HandleOutlivingItsButtonIsHarmless) {
    auto w = std::make_unique<ButtonWorld>();
    Probe& a = w->target("a");
    ListenerHandle h = w->button.connect(a, "Ping");
    w->engine().destroy(w->buttonObject);
    w->step();
    // The handle has to notice that its button is gone, and the reset that follows must then not
    // reach into it.
    EXPECT_FALSE(h.connected());
    h.reset();
}

TEST(Button, ListenersThatDoNotFitAreRefused) {
    ButtonWorld w;
    Probe& a = w.target("a");
    struct Case {
        const char* method;
        std::optional<int32_t> argument;
        // Looked for as a part of the message, so a row may leave out the prefix that names the
        // button.
        const char* logged;
    };
    const Case cases[] = {
        {"Pong", {}, "Button on \"Canvas/Panel/Play\": addListener: \"Pong\" is not a callable method of Probe"},
        {"Page", {}, "Probe.Page takes an int argument, but the listener passes none"},
        {"Ping", 4, "Probe.Ping takes no argument, but the listener passes one"},
        {"Scale", 4, "Probe.Scale takes an argument a button cannot pass"},
    };
    for (const Case& c : cases) {
        w.log().clear();
        EXPECT_FALSE(w.button.addListener(a, c.method, c.argument)) << c.method;
        EXPECT_FALSE(w.button.connect(a, c.method, c.argument).connected()) << c.method;
        // One error from addListener and one from connect. Only the first is compared, which is
        // why the first row can contain "addListener:".
        ASSERT_EQ(w.log().errors().size(), 2u) << c.method;
        EXPECT_NE(w.log().errors()[0].find(c.logged), std::string::npos) << w.log().errors()[0];
    }
    EXPECT_EQ(w.button.listenerCount(), 0);
}

TEST(Button, DoesNothingWhileNotClickable) {
    // Each row blocks the click in one way and then lifts just that block; the click that works
    // afterwards proves that nothing else was in the way.
    struct Case {
        const char* what;
        std::function<void(ButtonWorld&)> block;
        std::function<void(ButtonWorld&)> unblock;
    };
    // The second row lifts its block by disabling the group while it is still not interactable: a
    // disabled group has no say.
    const Case cases[] = {
        {"group on the button not interactable",
         [](ButtonWorld& w) { w.buttonObject.addComponent<CanvasGroup>().interactable = false; },
         [](ButtonWorld& w) { w.buttonObject.getComponent<CanvasGroup>()->interactable = true; }},
        {"group on a parent not interactable",
         [](ButtonWorld& w) { w.canvas.addComponent<CanvasGroup>().interactable = false; },
         [](ButtonWorld& w) { w.canvas.getComponent<CanvasGroup>()->setEnabled(false); }},
        {"button not interactable", [](ButtonWorld& w) { w.button.interactable = false; },
         [](ButtonWorld& w) { w.button.interactable = true; }},
        {"button object inactive", [](ButtonWorld& w) { w.buttonObject.setActive(false); },
         [](ButtonWorld& w) { w.buttonObject.setActive(true); }},
        {"parent inactive", [](ButtonWorld& w) { w.panel.setActive(false); },
         [](ButtonWorld& w) { w.panel.setActive(true); }},
        {"button component disabled", [](ButtonWorld& w) { w.button.setEnabled(false); },
         [](ButtonWorld& w) { w.button.setEnabled(true); }},
        {"canvas switched off", [](ButtonWorld& w) { w.canvas.getComponent<Canvas>()->setEnabled(false); },
         [](ButtonWorld& w) { w.canvas.getComponent<Canvas>()->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        ButtonWorld w;
        w.button.addListener(w.target("a"), "Ping");
        c.block(w);
        EXPECT_FALSE(w.button.isClickable()) << c.what;
        EXPECT_FALSE(w.button.click()) << c.what;
        EXPECT_TRUE(journal().empty()) << c.what;
        c.unblock(w);
        EXPECT_TRUE(w.button.click()) << c.what;
        // A single entry shows that the refused click was dropped and not kept for later.
        EXPECT_EQ(journal(), (std::vector<std::string>{"a.Ping@0"})) << c.what;
    }
}

TEST(Button, GroupThatOnlyLetsRaycastsThroughStillAllowsAClickByButton) {
    ButtonWorld w;
    w.button.addListener(w.target("a"), "Ping");
    auto& group = w.panel.addComponent<CanvasGroup>();
    // click() is called directly, with no pointer to hit-test, so neither the raycast setting nor
    // a fully transparent group stops it.
    group.blocksRaycasts = false;
    group.alpha = 0.0f;
    EXPECT_TRUE(w.button.click());
}

// Scene files bind buttons through the type registry.
struct SceneWorld : World {
    // The types must be registered before a scene is read, because the reader finds components
    // such as "Probe" and "Button" by name in this registry.
    SceneWorld() {
        registerUiTypes(engine().types());
        engine().types().add(Probe::staticType());
    }

    // Reads, builds, then hands the root objects over to the engine. When reading fails it returns
    // at once, so nothing is built or adopted.
    bool load(const std::string& json) {
        // The file name is a label for error messages; the text comes from the argument.
        SceneReader reader(engine(), "test.json");
        if (!reader.read(json, false)) return false;
        reader.build(1000);
        for (auto& root : reader.takeRoots())
            engine().adopt(std::move(root));
        return true;
    }
};

// Pastes a JSON array in as the "onClick" of the scene's one button, whose path is "Canvas/Next".
// Bindings reach the probe through the id "gm".
std::string sceneWithBindings(const std::string& bindings) {
    return R"({"objects": [
        {"id": "gm", "name": "Manager", "components": [{"type": "Probe", "label": "gm"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"id": "next", "name": "Next", "components": [{"type": "Button", "onClick": )" +
           bindings + R"(}]}]}]})";
}

TEST(Button, SceneBindingsRunWithTheirIntArgument) {
    SceneWorld w;
    // A target may name the component, "#gm/Probe", or just the object, "#gm"; both reach the
    // probe here.
    ASSERT_TRUE(w.load(sceneWithBindings(R"([
        {"target": "#gm/Probe", "method": "Page", "intArgument": 2, "hasArgument": true},
        {"target": "#gm", "method": "Ping"}])")));
    journal().clear();
    auto* gm = w.engine().findFirstOfType<Probe>();
    Button* next = w.engine().findFirstOfType<Button>();
    ASSERT_TRUE(next);
    EXPECT_TRUE(w.log().errors().empty());
    // Code-added listeners follow the authored ones.
    next->addListener(*gm, "Page", 5);
    next->click();
    EXPECT_EQ(journal(), (std::vector<std::string>{"gm.Page(2)", "gm.Ping@0", "gm.Page(5)"}));
}

TEST(Button, SceneBindingsThatDoNotFitAreReportedAndLeftOut) {
    struct Case {
        const char* binding;
        const char* logged;
    };
    // In the second row "hasArgument" alone makes the binding pass an argument, even though no
    // "intArgument" is given.
    const Case cases[] = {
        {R"({"target": "#gm", "method": "Page"})",
         "Button on \"Canvas/Next\": onClick[1]: Probe.Page takes an int argument, but the listener passes none"},
        {R"({"target": "#gm", "method": "Ping", "hasArgument": true})",
         "Button on \"Canvas/Next\": onClick[1]: Probe.Ping takes no argument, but the listener passes one"},
        {R"({"method": "Ping"})", "Button on \"Canvas/Next\": onClick[1] has no target; the binding is left out"},
    };
    for (const Case& c : cases) {
        SceneWorld w;
        // A binding that fits comes first, so the faulty one is reported as onClick[1], and the
        // count of 1 shows that the good one stays.
        ASSERT_TRUE(
            w.load(sceneWithBindings(std::string(R"([{"target": "#gm", "method": "Ping"}, )") + c.binding + "]")));
        EXPECT_EQ(w.log().errors(), (std::vector<std::string>{c.logged})) << c.binding;
        EXPECT_EQ(w.engine().findFirstOfType<Button>()->listenerCount(), 1) << c.binding;
    }
}

TEST(Button, SceneFileNamingAMethodTheTargetDoesNotHaveIsRefused) {
    SceneWorld w;
    // An unknown method name already fails the reading, so the whole load is refused, while a
    // wrong argument above costs just its own binding.
    EXPECT_FALSE(w.load(sceneWithBindings(R"([{"target": "#gm", "method": "Pong"}])")));
    EXPECT_EQ(w.log().errors(), (std::vector<std::string>{"test.json: object \"Canvas/Next\", component Button, field "
                                                          "\"onClick[0].method\": Probe has no callable method "
                                                          "named \"Pong\""}));
}

TEST(Button, BindingsMadeInCodeThatDoNotFitAreReportedAtCreation) {
    ButtonWorld w;
    Probe& a = w.target("a");
    SceneObject& object = w.engine().createObject("Late");
    // The object is inactive while the button is added, so "onClick" can be filled before the
    // button looks at it; activating the object is what brings the check and its error.
    object.setActive(false);
    Button& late = object.addComponent<Button>();
    late.onClick.push_back({.target = Ref<Component>(a), .method = "Pong"});
    object.setActive(true);
    EXPECT_EQ(late.listenerCount(), 0);
    EXPECT_EQ(w.log().errors(),
              (std::vector<std::string>{"Button on \"Late\": onClick[0]: \"Pong\" is not a callable method of Probe"}));
}

TEST(Button, CopyKeepsAuthoredBindingsButNotCodeListeners) {
    ButtonWorld w;
    Probe& a = w.target("a");
    w.button.onClick.push_back({.target = Ref<Component>(a), .method = "Ping"});
    w.button.addListener(a, "Page", 1);
    // The copy carries over the authored "onClick" entry and turns it into a listener of its own.
    // The "Page" listener was added to the original at run time and stays there, so the copy's
    // click pings once and does nothing else.
    SceneObject& copy = w.engine().instantiate(w.buttonObject, {}, {}, &w.panel);
    copy.getComponent<Button>()->click();
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.Ping@0"}));
}

TEST(UiService, QueuedClicksRunInPhaseOneOfTheNextFrame) {
    ButtonWorld w;
    auto& ui = w.engine().addService(std::make_unique<UiService>());
    Probe& a = w.target("a");
    // Lets the probe start and take its first step, which is why the pings below show a count of
    // 1.
    w.step();
    journal().clear();
    w.button.addListener(a, "Ping");
    ui.queueClick(w.button);
    // Queued twice on purpose: equal clicks are not merged into one.
    ui.queueClick(w.button);
    EXPECT_TRUE(journal().empty());
    w.step();
    // Both clicks, in order, before any component's per-frame step of that frame (and before its count rises).
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.Ping@1", "a.Ping@1", "a.update"}));
    EXPECT_EQ(ui.queuedClicks(), 0);
}

} // namespace
