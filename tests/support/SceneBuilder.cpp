/*
 * Builds trees of scene objects in C++, binds buttons to methods and finds objects by name. The
 * builder owns the roots until take moves them out, while a child belongs to its parent from the
 * start. A button is made as a child with a Button component, then given its click entry by
 * bindClick.
 */
#include "support/SceneBuilder.h"

#include "platform/ui/Button.h"

#include <functional>
#include <stdexcept>

namespace mallard::test {

SceneObject& SceneBuilder::root(std::string name, bool active) {
    roots_.push_back(std::make_unique<SceneObject>(engine_, std::move(name)));
    roots_.back()->setActive(active);
    // The reference stays good as roots_ grows, because the vector moves the owning pointers and
    // not the objects.
    return *roots_.back();
}

SceneObject& SceneBuilder::child(SceneObject& parent, std::string name, bool active) {
    SceneObject& made = parent.addChild(std::make_unique<SceneObject>(engine_, std::move(name)));
    made.setActive(active);
    return made;
}

Button& SceneBuilder::button(SceneObject& parent, std::string name, Component& target, std::string method,
                             std::optional<int32_t> argument) {
    Button& made = add<Button>(parent, std::move(name));
    bindClick(made, target, std::move(method), argument);
    return made;
}

void bindClick(Button& button, Component& target, std::string method, std::optional<int32_t> argument) {
    // Appends to the clicks already bound. hasArgument tells an explicit 0 from no argument, as
    // intArgument is 0 in both cases.
    button.onClick.push_back({.target = &target,
                              .method = std::move(method),
                              .intArgument = argument.value_or(0),
                              .hasArgument = argument.has_value()});
}

SceneObject& findAnyObject(const Engine& engine, std::string_view name) {
    std::function<SceneObject*(SceneObject&)> search = [&](SceneObject& o) -> SceneObject* {
        // A parent is tested before its children, so the first match in depth-first order wins. A
        // match being destroyed is passed over, but its children are still searched.
        if (o.name == name && !o.isDestroyed()) return &o;
        for (int i = 0; i < o.childCount(); ++i)
            if (SceneObject* found = search(o.child(i))) return found;
        return nullptr;
    };
    for (SceneObject* root : engine.roots())
        if (SceneObject* found = search(*root)) return *found;
    throw std::runtime_error("no object named \"" + std::string(name) + "\"");
}

} // namespace mallard::test
