/*
 * Maintains a tree of owned nodes that behaves differently before and after joining the world.
 * Detached nodes update their own flags and lists; once inWorld_ is set, activation, adopted
 * children and new components are passed to the engine. Each node caches whether it is active in
 * the hierarchy, so a change of its own flag or of its parent has to be pushed down the subtree.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

namespace mallard {

SceneObject::SceneObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(&engine), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (inWorld_)
        engine_->refreshActivity(*this);
    else
        refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive;
    for (auto& c : children_)
        c->refreshActiveInHierarchy(activeInHierarchy_);
}

bool SceneObject::isDestructionPending() const {
    // The walk starts at this object and goes up to the root, because destroying a parent takes
    // its children along.
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->destroyRequested_ || o->dying_) return true;
    return false;
}

std::string SceneObject::path() const {
    std::string result = name;
    for (const SceneObject* p = parent_; p; p = p->parent_)
        result = p->name + "/" + result;
    return result;
}

SceneObject* SceneObject::findChild(std::string_view childName) const {
    for (const auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

SceneObject* SceneObject::findDescendant(std::string_view path) {
    SceneObject* at = this;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        // For "Body/Head" the first turn looks up "Body" and leaves "Head"; the second finds no
        // slash, looks up "Head" and leaves an empty path, which ends the loop.
        at = at->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

void SceneObject::setParent(SceneObject* newParent) {
    if (newParent == parent_) return;
    assert(inWorld_ && (!newParent || newParent->inWorld_) && "reparenting works on objects in the world");
    for (const SceneObject* p = newParent; p; p = p->parent_)
        assert(p != this && "an object cannot be its own ancestor");
    // Read before parent_ changes, while the old parent still determines the world placement.
    // Local scale is not adjusted.
    const glm::vec3 worldPosition = transform_.position();
    const glm::quat worldRotation = transform_.rotation();
    auto& siblings = parent_ ? parent_->children_ : engine_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != siblings.end());
    // Ownership is taken out before the erase; otherwise erasing the entry would destroy this
    // object in the middle of its own method.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = newParent;
    (newParent ? newParent->children_ : engine_->roots_).push_back(std::move(self));
    // These come after the switch of parent_, so that the saved world values are applied under the
    // new parent.
    transform_.setPosition(worldPosition);
    transform_.setRotation(worldRotation);
    engine_->refreshActivity(*this);
}

SceneObject& SceneObject::addChild(std::unique_ptr<SceneObject> childObject) {
    if (inWorld_) return engine_->adopt(std::move(childObject), this);
    childObject->parent_ = this;
    childObject->refreshActiveInHierarchy(activeInHierarchy_);
    children_.push_back(std::move(childObject));
    return *children_.back();
}

Component& SceneObject::addComponent(const TypeInfo& type) {
    std::unique_ptr<Component> created = type.create();
    Component& component = *created;
    // The owner must be set before the engine registers or refreshes the component.
    component.object_ = this;
    components_.push_back(std::move(created));
    if (inWorld_) {
        engine_->registerComponent(component);
        engine_->refreshComponent(component);
    }
    return component;
}

Component* SceneObject::findComponent(const TypeInfo& type) const {
    // Types match by the address of their TypeInfo, so a component of a derived type is not found
    // through its base.
    for (const auto& c : components_)
        if (&c->type() == &type) return c.get();
    return nullptr;
}

template <class Step> void SceneObject::sendToComponents(Step step) {
    if (!activeInHierarchy_ || dying_) return;
    // Index loop: a trigger step may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The reference stays good if the step adds components: the vector may reallocate, but it
        // moves only the owning pointers.
        Component& c = *components_[i];
        if (c.isActiveAndEnabled() && c.hasStarted()) step(c);
    }
}

void SceneObject::sendTriggerEnter(SceneObject& other) {
    sendToComponents([&](Component& c) { c.onTriggerEnter(other); });
}

void SceneObject::sendTriggerStay(SceneObject& other) {
    sendToComponents([&](Component& c) { c.onTriggerStay(other); });
}

void SceneObject::sendTriggerExit(SceneObject& other) {
    sendToComponents([&](Component& c) { c.onTriggerExit(other); });
}

} // namespace mallard
