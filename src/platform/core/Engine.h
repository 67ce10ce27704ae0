#pragma once

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneSource.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Service.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace mallard {

// A background scene load: progress 0 to 1 as real work is done; done once the switch has happened, the load
// has failed, or a later load has superseded it.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    std::string sceneName;
};

// The runtime: owns the world's objects and services and runs the frame of DESIGN.md.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame (phases 1 to 8). dt in seconds.
    void tick(float dt);
    const Time& time() const { return time_; }
    void setTimeScale(float scale) { time_.timeScale = scale; }

    // Objects.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Puts a detached object (and its children) into the world under parent, or as a root.
    SceneObject& adopt(std::unique_ptr<SceneObject> object, SceneObject* parent = nullptr);
    // A deep copy of original at a world position and rotation; refs inside the original point at the copies.
    SceneObject& instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                             SceneObject* parent = nullptr);
    // A copy of a template asset; null (and logged) when the template cannot be built.
    SceneObject* instantiate(const TemplateAsset& asset, const glm::vec3& position, const glm::quat& rotation,
                             SceneObject* parent = nullptr);
    // Destroys the object and its children at the end of this frame, or after a delay in scaled seconds.
    void destroy(SceneObject& object, float delaySeconds = 0.0f);
    // Keeps a root object (and its children) through scene switches.
    void dontDestroyOnLoad(SceneObject& object);
    // The first enabled component of exactly type T on an active object, in creation order.
    template <class T> T* findFirstOfType() const;
    // The first active object with this name, searched depth-first through the roots.
    SceneObject* findObject(std::string_view name) const;
    std::vector<SceneObject*> roots() const;

    // Scenes.
    void setSceneSource(std::unique_ptr<SceneSource> source);
    SceneSource* sceneSource() const { return sceneSource_.get(); }
    // Replaces the current scene at the end of this frame. An unknown name logs one error and changes nothing.
    bool loadScene(std::string_view name);
    // Builds the scene over several frames; the switch happens at the end of the frame the build completes.
    std::shared_ptr<const AsyncOperation> loadSceneAsync(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    // The last scene a load asked for, whether or not it is in the build list: what a scripted run can check
    // before that scene exists.
    const std::string& requestedScene() const { return requestedScene_; }
    // Loads a scene now, outside the frame (start-up and tests). Returns false when it fails.
    bool loadSceneNow(std::string_view name);

    // The component types scene files and templates may name; each layer's register function fills it.
    TypeRegistry& types() { return types_; }
    const TypeRegistry& types() const { return types_; }

    // Services. A second service of a type already added is a programmer error (logged, then abort) unless the
    // type allows several.
    template <class S> S& addService(std::unique_ptr<S> service);
    template <class S> S* findService() const;
    template <class S> S& service() const;

    // Leak report: live components in the world by type name.
    std::map<std::string, int> liveComponentsByType() const;
    int objectCount() const;

    // Delayed calls and routines (components reach them through Component::invoke and friends).
    Scheduler& scheduler() { return scheduler_; }

private:
    friend class SceneObject;
    friend class Component;
    struct DelayedDestroy;
    struct PendingScene;

    // Bookkeeping called by SceneObject.
    void registerComponent(Component& component);
    // Brings the active-in-hierarchy flags of the subtree up to date and runs the created, enabled and
    // disabled steps that the change calls for; routines of objects that became inactive stop.
    void refreshActivity(SceneObject& object);
    bool refreshTree(SceneObject& object, bool force);
    void registerTree(SceneObject& object);
    void refreshComponent(Component& component);
    // Takes a new service and puts it into the order of each frame hook, after the services of its slot there.
    void addServiceNow(std::unique_ptr<Service> service);

    void runStarts();
    void runUpdates();
    void endOfFrame();
    void carryOutDestroys();
    void destroyTree(SceneObject& object);
    // Moves the dying objects of a sibling list to the graveyard, keeping the others in order.
    void detachDying(std::vector<std::unique_ptr<SceneObject>>& siblings);
    void compactLists();
    void advanceSceneLoad();
    void switchScene(std::vector<std::unique_ptr<SceneObject>> roots, const std::string& name);

    Time time_;
    TypeRegistry types_;
    std::vector<std::unique_ptr<Service>> services_; // in the order they were added
    // Each frame hook's order: by the service's slot for it, then the order they were added.
    std::vector<Service*> beginOrder_;
    std::vector<Service*> physicsOrder_;
    std::vector<Service*> endOrder_;
    mutable std::unordered_map<std::type_index, Service*> serviceCache_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;

    uint64_t nextComponentSeq_ = 1;
    std::vector<Component*> allComponents_; // creation order
    std::vector<Component*> newComponents_; // registered, not yet in the start list
    std::vector<Component*> unstarted_;     // by (execution order, creation)
    std::vector<UpdateEntry> updateList_;   // started, by (execution order, creation)
    bool startsPending_ = false;            // an unstarted component became active and enabled

    Scheduler scheduler_{time_};
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<SceneObject>> destroyQueue_;

    std::unique_ptr<SceneSource> sceneSource_;
    std::unique_ptr<PendingScene> pendingScene_;
    std::string sceneName_;
    std::string requestedScene_;
};

template <class T> T* Engine::findFirstOfType() const {
    for (Component* c : allComponents_)
        if (c && &c->type() == &T::staticType() && c->isActiveAndEnabled()) return static_cast<T*>(c);
    return nullptr;
}

template <class S> S& Engine::addService(std::unique_ptr<S> service) {
    S& ref = *service;
    addServiceNow(std::move(service));
    return ref;
}

template <class S> S* Engine::findService() const {
    // Looked up by interface on first use, then from the cache: game code asks every frame.
    const std::type_index key(typeid(S));
    if (auto it = serviceCache_.find(key); it != serviceCache_.end()) return static_cast<S*>(it->second);
    for (const auto& s : services_) {
        if (auto* found = dynamic_cast<S*>(s.get())) {
            serviceCache_.emplace(key, found);
            return found;
        }
    }
    return nullptr;
}

template <class S> S& Engine::service() const {
    S* found = findService<S>();
    if (!found) {
        Log::error(std::string("no service of type ") + typeid(S).name() + " was added to the engine");
        std::abort();
    }
    return *found;
}

} // namespace mallard
