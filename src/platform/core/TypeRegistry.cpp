/*
 * Looks up component types, fields and methods by exact name and words the readable type names
 * used in messages. The registry stores pointers to type descriptions that live elsewhere, while
 * fields and methods are searched in the vectors of the type or record that owns them.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace mallard {
namespace {

// Linear search that returns the first match. The pointer leads into the vector, so it holds only
// while the vector is unchanged.
template <class Info> const Info* findByName(const std::vector<Info>& items, std::string_view name) {
    for (const Info& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

} // namespace

std::string_view assetKindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Sprite:
        return "sprite";
    case AssetKind::Sound:
        return "sound";
    case AssetKind::Template:
        return "template";
    case AssetKind::Clip:
        return "clip";
    case AssetKind::Material:
        return "material";
    case AssetKind::Font:
        return "font";
    case AssetKind::Mesh:
        return "mesh";
    case AssetKind::Texture:
        return "texture";
    }
    // Reached only by a value outside the enumerators.
    return "asset";
}

std::string FieldType::describe() const {
    switch (kind) {
    case FieldKind::Bool:
        return "boolean";
    case FieldKind::Int:
        return "integer";
    case FieldKind::Float:
        return "number";
    case FieldKind::String:
        return "string";
    case FieldKind::Vec3:
        return "3-vector";
    case FieldKind::ObjectRef:
        return "object reference";
    case FieldKind::ComponentRef:
        return componentType ? "reference to a " + componentType().name : std::string("component reference");
    case FieldKind::Asset:
        return std::string(assetKindName(asset)) + " name";
    case FieldKind::Array:
        // Recurses into the element type, so a vector of SpriteAsset reads "array of sprite name".
        return "array of " + element->describe();
    case FieldKind::Record:
        return record().name + " record";
    }
    return "value";
}

const FieldInfo* RecordInfo::findField(std::string_view fieldName) const {
    return findByName(fields, fieldName);
}

const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    return findByName(fields, fieldName);
}

const MethodInfo* TypeInfo::findMethod(std::string_view methodName) const {
    return findByName(methods, methodName);
}

// Keeps the address, not a copy, so the type must outlive the registry; the function-local static
// behind staticType() does. Adding the same type again also counts as a duplicate.
bool TypeRegistry::add(const TypeInfo& type) {
    if (byName_.emplace(type.name, &type).second) return true;
    Log::error("component type \"" + type.name + "\" is registered twice; the first registration is kept");
    return false;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// The map is ordered by name, so the result does not depend on registration order.
std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, type] : byName_)
        out.push_back(type);
    return out;
}

namespace detail {
// Defined here because the header only forward-declares Component and Routine, yet its method
// template must start routines.
void startReturnedRoutine(Component& target, Routine&& routine) {
    target.startRoutine(std::move(routine));
}
} // namespace detail

} // namespace mallard
