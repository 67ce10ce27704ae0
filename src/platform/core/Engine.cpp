#include "platform/core/Engine.h"

#include "platform/core/ObjectCopy.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <typeinfo>

namespace mallard {

// The due time is in scaled time: asked for at 10.0 with a delay of 2.5, it is 12.5, and a time
// scale of 0 holds it off. The target is a Ref because the object may be gone by then.
struct Engine::DelayedDestroy {
    double due;
    Ref<SceneObject> target;
};

struct Engine::PendingScene {
    std::string name;
    std::unique_ptr<SceneBuild> build;
    std::shared_ptr<AsyncOperation> operation; // null for an ordinary load
};

namespace {

Component* componentOf(Component* c) {
    return c;
}
Component* componentOf(const UpdateEntry& e) {
    return e.component;
}

// Start and per-frame order: the type's execution order, then creation order.
template <class T> bool runsBefore(const T& a, const T& b) {
    const Component *ca = componentOf(a), *cb = componentOf(b);
    const int oa = ca->executionOrder(), ob = cb->executionOrder();
    return oa != ob ? oa < ob : ca->creationSeq() < cb->creationSeq();
}

// Merges a batch into a sorted list; both stay sorted by runsBefore. A batch mostly comes in order already (one
// type, or the objects of a scene file): then it needs no sort.
template <class T> void mergeSorted(std::vector<T>& list, std::vector<T>& batch) {
    if (!std::is_sorted(batch.begin(), batch.end(), runsBefore<T>))
        std::stable_sort(batch.begin(), batch.end(), runsBefore<T>);
    std::vector<T> merged;
    merged.reserve(list.size() + batch.size());
    std::merge(list.begin(), list.end(), batch.begin(), batch.end(), std::back_inserter(merged), runsBefore<T>);
    list = std::move(merged);
}

void runVirtual(const UpdateEntry* first, const UpdateEntry* last) {
    for (; first != last; ++first)
        if (first->component->isActiveAndEnabled()) first->component->update();
}

// A component of exactly its type's class is stepped by that class's loop; one of a subclass sharing the type
// through its own virtual step.
UpdateEntry updateEntryOf(Component* c) {
    const TypeInfo& type = c->type();
    return {c, type.cppClass && typeid(*c) == *type.cppClass ? type.updateRun : runVirtual};
}

// Puts a service after the services of its slot and of the slots before it.
template <class Slot>
void insertBySlot(std::vector<Service*>& order, Service& service, Slot (Service::*slotOf)() const) {
    const Slot slot = (service.*slotOf)();
    const auto after = std::upper_bound(order.begin(), order.end(), slot,
                                        [slotOf](Slot s, const Service* other) { return s < (other->*slotOf)(); });
    order.insert(after, &service);
}

} // namespace

Engine::Engine() = default;

Engine::~Engine() {
    pendingScene_.reset();
    for (auto& root : roots_)
        destroyQueue_.push_back(Ref<SceneObject>(root.get()));
    carryOutDestroys();
    // Services go in reverse order of adding: a later service may lean on an earlier one to the end.
    serviceCache_.clear();
    beginOrder_.clear();
    physicsOrder_.clear();
    endOrder_.clear();
    while (!services_.empty())
        services_.pop_back();
}

void Engine::tick(float dt) {
    for (Service* s : beginOrder_)
        s->beginFrame(*this, dt);
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    ++time_.frameCount;
    for (Service* s : physicsOrder_)
        s->physicsStep(*this);
    runStarts();
    runUpdates();
    scheduler_.runDueCalls();
    scheduler_.resumeDue();
    endOfFrame();
    for (Service* s : endOrder_)
        s->endFrame(*this);
}

void Engine::addServiceNow(std::unique_ptr<Service> service) {
    const Service& added = *service;
    for (const auto& s : services_) {
        const Service& existing = *s;
        if (typeid(existing) != typeid(added) || added.allowsSeveral()) continue;
        Log::error(std::string("a second service of type ") + typeid(added).name() +
                   " was added to the engine; lookups would only ever find the first");
        std::abort();
    }
    insertBySlot(beginOrder_, *service, &Service::frameSlot);
    insertBySlot(physicsOrder_, *service, &Service::physicsSlot);
    insertBySlot(endOrder_, *service, &Service::endSlot);
    services_.push_back(std::move(service));
}

// ---- objects ----

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    return adopt(std::make_unique<SceneObject>(*this, std::move(name)), parent);
}

SceneObject& Engine::adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    assert(object && !object->inWorld_ && &object->engine() == this);
    assert(!parent || parent->inWorld_);
    SceneObject& o = *object;
    o.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    // The whole tree is registered before any step runs, since refreshComponent passes over
    // objects that are not in the world. The refresh is forced so that the walk does not stop at
    // an object whose active flag is already right.
    registerTree(o);
    refreshTree(o, true);
    return o;
}

void Engine::registerTree(SceneObject& object) {
    object.inWorld_ = true;
    for (auto& c : object.components_)
        registerComponent(*c);
    for (auto& child : object.children_)
        registerTree(*child);
}

void Engine::registerComponent(Component& component) {
    component.creationSeq_ = nextComponentSeq_++;
    component.executionOrder_ = component.type().executionOrder;
    allComponents_.push_back(&component);
    newComponents_.push_back(&component);
}

SceneObject& Engine::instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                                 SceneObject* parent) {
    std::unique_ptr<SceneObject> copy = copyObjectTree(*this, original);
    if (parent) {
        // The copy is still detached, so its local values are worked out from the parent here.
        // World rotation is parent times local, hence the inverse: a parent turned 90 degrees and
        // a wanted 90 degrees about the same axis give no local turn. This comes before adopt so
        // that the created and enabled steps see the final place.
        copy->transform().localPosition = parent->transform().inverseTransformPoint(position);
        copy->transform().localRotation = glm::inverse(parent->transform().rotation()) * rotation;
    } else {
        copy->transform().localPosition = position;
        copy->transform().localRotation = rotation;
    }
    return adopt(std::move(copy), parent);
}

SceneObject* Engine::instantiate(const TemplateAsset& asset, const glm::vec3& position, const glm::quat& rotation,
                                 SceneObject* parent) {
    const SceneObject* prototype = sceneSource_ ? sceneSource_->templatePrototype(*this, asset.name) : nullptr;
    if (!prototype) {
        Log::error("template \"" + asset.name + "\" could not be instantiated");
        return nullptr;
    }
    return &instantiate(*prototype, position, rotation, parent);
}

void Engine::destroy(SceneObject& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({time_.time + delaySeconds, Ref<SceneObject>(object)});
        return;
    }
    // The object stays in the world until carryOutDestroys. Asking twice has no further effect, as
    // an entry whose object is gone or already dying is passed over there.
    object.destroyRequested_ = true;
    destroyQueue_.push_back(Ref<SceneObject>(object));
}

void Engine::dontDestroyOnLoad(SceneObject& object) {
    assert(object.inWorld_);
    SceneObject* root = &object;
    // switchScene looks at the mark on roots only, so a child passed in keeps its whole tree.
    while (root->parent_)
        root = root->parent_;
    root->persistent_ = true;
}

SceneObject* Engine::findObject(std::string_view name) const {
    std::vector<SceneObject*> stack;
    // Pushed in reverse so that the first comes off the stack first: roots A (with child C) and B
    // are visited as A, C, B.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Skips the whole subtree, as the children are not pushed.
        if (!o->activeInHierarchy_ || o->dying_) continue;
        if (o->name == name) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

std::vector<SceneObject*> Engine::roots() const {
    std::vector<SceneObject*> out;
    for (const auto& r : roots_)
        out.push_back(r.get());
    return out;
}

int Engine::objectCount() const {
    int n = 0;
    std::vector<const SceneObject*> stack;
    for (const auto& r : roots_)
        stack.push_back(r.get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        ++n;
        for (const auto& c : o->children_)
            stack.push_back(c.get());
    }
    return n;
}

std::map<std::string, int> Engine::liveComponentsByType() const {
    std::map<std::string, int> counts;
    // Dead components stay listed until compactLists, so they are left out here.
    for (const Component* c : allComponents_)
        if (!c->dead_) ++counts[c->type().name];
    return counts;
}

// ---- activity ----

void Engine::refreshActivity(SceneObject& object) {
    if (refreshTree(object, false)) scheduler_.stopOrphaned();
}

bool Engine::refreshTree(SceneObject& object, bool force) {
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    const bool now = object.activeSelf_ && parentActive;
    // Children depend on this object only through this flag, so an unchanged flag ends the walk:
    // switching off a root does not go below a child that was switched off itself.
    if (!force && now == object.activeInHierarchy_) return false;
    bool deactivated = object.activeInHierarchy_ && !now;
    object.activeInHierarchy_ = now;
    // Index loops: the steps below may add components or children.
    for (size_t i = 0; i < object.components_.size(); ++i)
        refreshComponent(*object.components_[i]);
    // The |= evaluates its right side each time, so the remaining children are refreshed even
    // after one has reported a change.
    for (size_t i = 0; i < object.children_.size(); ++i)
        deactivated |= refreshTree(*object.children_[i], force);
    return deactivated;
}

void Engine::refreshComponent(Component& c) {
    if (c.dead_ || !c.object_->inWorld_) return;
    const SceneObject& o = *c.object_;
    if (o.activeInHierarchy_ && !c.created_) {
        // Set before the step, so a refresh from inside onCreated does not run it again. The
        // wanted state is worked out afterwards: if onCreated calls setEnabled(false), onEnabled
        // does not follow. A disabled component on an active object still gets its created step.
        c.created_ = true;
        c.onCreated();
    }
    const bool should = c.enabled_ && o.activeInHierarchy_ && c.created_;
    if (should == c.activeAndEnabled_) return;
    c.activeAndEnabled_ = should;
    if (should && !c.started_) startsPending_ = true;
    if (should)
        c.onEnabled();
    else
        c.onDisabled();
}

// ---- the frame ----

void Engine::runStarts() {
    // Nothing became eligible since the last scan: skip it (a level keeps many roots switched off for long).
    if (!startsPending_ && newComponents_.empty()) return;
    startsPending_ = false;
    // Components created by a start step start in this same phase.
    do {
        std::vector<Component*> incoming = std::move(newComponents_);
        newComponents_.clear();
        mergeSorted(unstarted_, incoming);
        std::vector<UpdateEntry> startedNow;
        // unstarted_ does not change during the loop: components created here go to newComponents_.
        for (size_t i = 0; i < unstarted_.size(); ++i) {
            Component* c = unstarted_[i];
            // An object on its way out (destroyed in its created step, say) never starts.
            if (c->dead_ || !c->activeAndEnabled_ || c->object_->isDestructionPending()) continue;
            c->started_ = true;
            c->start();
            startedNow.push_back(updateEntryOf(c));
        }
        if (startedNow.empty()) continue;
        std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
        mergeSorted(updateList_, startedNow);
    } while (!newComponents_.empty());
}

void Engine::runUpdates() {
    // Components started during this frame joined the list in the start phase; ones created from here on wait.
    // Runs of one class go through its loop together: the per-frame steps are called directly, not through the
    // virtual call, and classes without one are passed over without reading their components.
    const UpdateEntry* const end = updateList_.data() + updateList_.size();
    for (const UpdateEntry* first = updateList_.data(); first != end;) {
        const UpdateEntry* last = first + 1;
        while (last != end && last->run == first->run)
            ++last;
        if (first->run) first->run(first, last);
        first = last;
    }
}

// ---- end of frame: destruction and scene switches ----

void Engine::endOfFrame() {
    std::erase_if(delayedDestroys_, [this](const DelayedDestroy& d) {
        // The tolerance keeps rounding in the summed frame times from costing an extra frame.
        if (d.due > time_.time + kTimeEpsilon) return false;
        destroyQueue_.push_back(d.target);
        return true;
    });
    carryOutDestroys();
    advanceSceneLoad();
}

void Engine::carryOutDestroys() {
    if (destroyQueue_.empty()) return;
    std::vector<SceneObject*> parents; // of every destroyed subtree; null stands for the roots
    // Destruction steps may ask for more destruction: keep going until nothing is asked.
    while (!destroyQueue_.empty()) {
        // Taken out of the member first, because the steps below may add to destroyQueue_ while
        // this loop runs.
        std::vector<Ref<SceneObject>> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const Ref<SceneObject>& ref : queue) {
            SceneObject* object = ref.get();
            // With a parent and its child both queued, parent first, the child is already dying
            // when its turn comes.
            if (!object || object->dying_) continue;
            destroyTree(*object);
            parents.push_back(object->parent_);
        }
    }
    // One pass per sibling list, not one search per object: a scene switch destroys thousands of roots.
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (SceneObject* parent : parents)
        detachDying(parent ? parent->children_ : roots_);
    // The order matters: routines stop and compactLists reads each component's dead_ flag while
    // the objects still exist. Until the graveyard is cleared it keeps them alive, including a
    // dying parent whose own child list is still to be detached.
    scheduler_.stopOrphaned();
    compactLists();
    graveyard_.clear();
}

void Engine::destroyTree(SceneObject& object) {
    // Marked first, so that a second request from a step below is ignored. Children go before the
    // object's own components, which are therefore still live during the children's steps.
    object.dying_ = true;
    for (size_t i = 0; i < object.children_.size(); ++i)
        if (!object.children_[i]->dying_) destroyTree(*object.children_[i]);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.activeAndEnabled_) {
            c.activeAndEnabled_ = false;
            c.onDisabled();
        }
        // A component whose object was never active had no created step and gets no destroyed
        // step.
        if (c.created_) c.onDestroyed();
        c.dead_ = true;
    }
}

void Engine::detachDying(std::vector<std::unique_ptr<SceneObject>>& siblings) {
    // Moving leaves a null in the list, which the erase then removes.
    for (auto& sibling : siblings)
        if (sibling->dying_) graveyard_.push_back(std::move(sibling));
    std::erase(siblings, nullptr);
}

void Engine::compactLists() {
    auto dead = [](const Component* c) { return c->dead_; };
    std::erase_if(allComponents_, dead);
    std::erase_if(newComponents_, dead);
    std::erase_if(unstarted_, dead);
    std::erase_if(updateList_, [](const UpdateEntry& e) { return e.component->dead_; });
}

// ---- scenes ----

void Engine::setSceneSource(std::unique_ptr<SceneSource> source) {
    sceneSource_ = std::move(source);
}

bool Engine::loadScene(std::string_view name) {
    requestedScene_ = name;
    if (!sceneSource_ || !sceneSource_->hasScene(name)) {
        Log::error("scene \"" + std::string(name) + "\" is not in the build list");
        return false;
    }
    if (pendingScene_ && pendingScene_->operation) {
        // The later load wins; the earlier one ends here so that nothing waiting on it waits forever.
        Log::info("background load of scene \"" + pendingScene_->name + "\" was superseded by a load of \"" +
                  std::string(name) + "\"");
        // The caller sees a finished operation although its scene did not load; isDone alone does
        // not mean success.
        pendingScene_->operation->progress = 1.0f;
        pendingScene_->operation->isDone = true;
    }
    pendingScene_ =
        std::make_unique<PendingScene>(PendingScene{std::string(name), sceneSource_->beginScene(*this, name), nullptr});
    return true;
}

std::shared_ptr<const AsyncOperation> Engine::loadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneName = name;
    if (!loadScene(name)) {
        operation->isDone = true; // nothing will happen: say so rather than leave a caller waiting
        return operation;
    }
    // loadScene left the operation null. Setting it here makes advanceSceneLoad build in slices
    // instead of all at once.
    pendingScene_->operation = operation;
    return operation;
}

bool Engine::loadSceneNow(std::string_view name) {
    if (!loadScene(name)) return false;
    // Destroys objects and shortens the component lists at once, so it must not run from a step
    // that the frame loops are calling.
    advanceSceneLoad();
    return sceneName_ == name;
}

void Engine::advanceSceneLoad() {
    if (!pendingScene_) return;
    PendingScene& pending = *pendingScene_;
    if (pending.operation) {
        // One slice of the build per frame, so progress rises over several frames.
        const bool finished = pending.build->step();
        pending.operation->progress = pending.build->progress();
        if (!finished) return;
    } else {
        while (!pending.build->step()) {
        }
    }
    // Taken out of the member before the switch: a created or destroyed step may call loadScene,
    // and that new request then stays pending for a later call.
    std::unique_ptr<PendingScene> done = std::move(pendingScene_);
    if (!done->build->failed())
        switchScene(done->build->takeRoots(), done->name);
    else
        Log::error("scene \"" + done->name + "\" was not loaded; the current scene stays");
    if (done->operation) {
        done->operation->progress = 1.0f;
        done->operation->isDone = true;
    }
}

void Engine::switchScene(std::vector<std::unique_ptr<SceneObject>> roots, const std::string& name) {
    for (auto& root : roots_)
        if (!root->persistent_) destroyQueue_.push_back(Ref<SceneObject>(root.get()));
    // The old scene's destroyed steps run before the new scene's created steps, and still see the
    // old scene name.
    carryOutDestroys();
    time_.timeScale = 1.0f; // every scene starts unpaused
    sceneName_ = name;
    // Each root runs its created and enabled steps before the next one enters, so those steps
    // cannot find later roots yet. Start steps wait for the next tick.
    for (auto& root : roots)
        adopt(std::move(root));
}

} // namespace mallard
