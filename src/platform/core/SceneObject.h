#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace mallard {

class Engine;

// A node of the scene: name, tag, active flag, transform, ordered components and ordered children.
// A parent owns its children and an object its components; everything else holds Refs.
class SceneObject : public Object {
public:
    // A detached object: it joins the world when the engine adopts it (or its root).
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs the created and enabled steps of components that become active; deactivating runs the
    // disabled steps, stops the routines of the objects that become inactive and takes them out of physics.
    void setActive(bool active);
    bool compareTag(std::string_view t) const { return tag == t; }
    bool inWorld() const { return inWorld_; }
    bool isPersistent() const { return persistent_; }
    bool isDestroyed() const { return dying_; }
    // Destruction was asked for (it is carried out at the end of the frame), of this object or of a parent.
    bool isDestructionPending() const;

    // "Root/Parent/Name": how data errors name an object.
    std::string path() const;
    SceneObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject& child(int index) const { return *children_.at(static_cast<size_t>(index)); }
    // The first direct child with this name, or null.
    SceneObject* findChild(std::string_view childName) const;
    // The descendant at a path of child names ("Body/Head"), each step the first child of that name; this object
    // for an empty path; null when a step is missing.
    SceneObject* findDescendant(std::string_view path);
    // Moves this object under a new parent (null: a root of the world), keeping its world placement.
    void setParent(SceneObject* newParent);
    // Adds a detached object as the last child.
    SceneObject& addChild(std::unique_ptr<SceneObject> childObject);

    template <class T> T& addComponent() { return static_cast<T&>(addComponent(T::staticType())); }
    Component& addComponent(const TypeInfo& type);
    std::span<const std::unique_ptr<Component>> components() const { return components_; }
    // The first component of type T (exactly that registered type, or for an unregistered base, any subclass).
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren() const;
    Component* findComponent(const TypeInfo& type) const;

    // Trigger reports from physics go to every enabled component of this active object.
    void sendTriggerEnter(SceneObject& other);
    void sendTriggerStay(SceneObject& other);
    void sendTriggerExit(SceneObject& other);

private:
    friend class Engine;
    template <class Step> void sendToComponents(Step step);
    void refreshActiveInHierarchy(bool parentActive);

    Engine* engine_;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool inWorld_ = false;
    bool persistent_ = false;
    bool dying_ = false;
    bool destroyRequested_ = false;
};

template <class T> T* SceneObject::getComponent() const {
    for (const auto& c : components_) {
        if constexpr (requires { T::staticType(); }) {
            if (&c->type() == &T::staticType()) return static_cast<T*>(c.get());
        } else {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
    }
    return nullptr;
}

template <class T> T* SceneObject::getComponentInChildren() const {
    if (T* own = getComponent<T>()) return own;
    for (const auto& c : children_)
        if (T* found = c->getComponentInChildren<T>()) return found;
    return nullptr;
}

template <class T> T* Component::getComponent() const {
    return object_->getComponent<T>();
}

} // namespace mallard
