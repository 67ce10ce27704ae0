/*
 * Clones an object tree in two passes. copyStructure builds the objects and components, recording
 * original-to-copy links in a Remap and the component pairs in a list; copyObjectTree then fills
 * the fields through copyValue, which uses the finished map to redirect refs.
 */
#include "platform/core/ObjectCopy.h"

#include "platform/core/Engine.h"

#include <unordered_map>
#include <vector>

namespace mallard {
namespace {

using Remap = std::unordered_map<const Object*, const Object*>;

struct ComponentPair {
    const Component* source;
    Component* copy;
};

// Works depth first and keeps the order of components and children. The copy stays detached, so
// adding to it here does not involve the engine's world.
std::unique_ptr<SceneObject> copyStructure(Engine& engine, const SceneObject& source, Remap& remap,
                                           std::vector<ComponentPair>& pairs) {
    auto copy = std::make_unique<SceneObject>(engine, source.name);
    copy->tag = source.tag;
    copy->setActive(source.activeSelf());
    copy->transform().localPosition = source.transform().localPosition;
    copy->transform().localRotation = source.transform().localRotation;
    copy->transform().localScale = source.transform().localScale;
    remap[&source] = copy.get();
    for (const auto& c : source.components()) {
        Component& cc = copy->addComponent(c->type());
        cc.setEnabled(c->enabled());
        remap[c.get()] = &cc;
        pairs.push_back({c.get(), &cc});
    }
    for (int i = 0; i < source.childCount(); ++i)
        copy->addChild(copyStructure(engine, source.child(i), remap, pairs));
    return copy;
}

void copyValue(const FieldType& type, const void* src, void* dst, const Remap& remap) {
    switch (type.kind) {
    case FieldKind::Array: {
        const size_t n = type.size(src);
        // Elements need storage in dst before they can be copied. They are copied one by one so
        // that refs nested in arrays are remapped too.
        type.resize(dst, n);
        for (size_t i = 0; i < n; ++i)
            copyValue(*type.element, type.at(const_cast<void*>(src), i), type.at(dst, i), remap);
        return;
    }
    case FieldKind::Record:
        for (const FieldInfo& f : type.record().fields)
            copyValue(*f.type, f.address(const_cast<void*>(src)), f.address(dst), remap);
        return;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
        RefBase& to = *type.ref(dst);
        // A ref to a destroyed object resolves to null here, so its copy becomes unset.
        const Object* target = type.ref(const_cast<void*>(src))->object();
        auto it = remap.find(target);
        // If A holds a ref to its child B, the map yields B's copy; a ref to an object outside the
        // tree is not found and keeps its target.
        to.assign(it == remap.end() ? target : it->second);
        return;
    }
    default:
        type.assign(dst, src);
    }
}

} // namespace

std::unique_ptr<SceneObject> copyObjectTree(Engine& engine, const SceneObject& original) {
    Remap remap;
    std::vector<ComponentPair> pairs;
    std::unique_ptr<SceneObject> copy = copyStructure(engine, original, remap, pairs);
    // Field values go second, once every copy exists for refs to point at.
    for (const ComponentPair& p : pairs) {
        const TypeInfo& type = p.source->type();
        void* src = type.self(const_cast<Component&>(*p.source));
        void* dst = type.self(*p.copy);
        for (const FieldInfo& f : type.fields)
            copyValue(*f.type, f.address(src), f.address(dst), remap);
    }
    return copy;
}

} // namespace mallard
