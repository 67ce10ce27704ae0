#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

namespace mallard {

class Component;
class SceneObject;
class Routine;
struct TypeInfo;
struct RecordInfo;

// Kinds of asset a field can name. Assets are referenced by name; their owners resolve the names.
enum class AssetKind { Sprite, Sound, Template, Clip, Material, Font, Mesh, Texture };

// A field holding the name of an asset of kind K ("" when unset).
template <AssetKind K> struct AssetRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const AssetRef&) const = default;
};
using SpriteAsset = AssetRef<AssetKind::Sprite>;
using SoundAsset = AssetRef<AssetKind::Sound>;
using TemplateAsset = AssetRef<AssetKind::Template>;
using ClipAsset = AssetRef<AssetKind::Clip>;
using MaterialAsset = AssetRef<AssetKind::Material>;
using FontAsset = AssetRef<AssetKind::Font>;
using MeshAsset = AssetRef<AssetKind::Mesh>;
using TextureAsset = AssetRef<AssetKind::Texture>;

std::string_view assetKindName(AssetKind kind);

enum class FieldKind { Bool, Int, Float, String, Vec3, ObjectRef, ComponentRef, Asset, Array, Record };

// How a field's value is laid out in memory, so files, copies and tools can read and write it by name.
struct FieldType {
    FieldKind kind = FieldKind::Int;
    AssetKind asset = AssetKind::Sprite;
    // ComponentRef: the referenced type, or null for any component. Lazy, since types register in any order.
    const TypeInfo& (*componentType)() = nullptr;
    // Array: the element type and the std::vector operations.
    const FieldType* element = nullptr;
    size_t (*size)(const void* array) = nullptr;
    void (*resize)(void* array, size_t n) = nullptr;
    void* (*at)(void* array, size_t i) = nullptr;
    // Record: the nested plain record's fields.
    const RecordInfo& (*record)() = nullptr;
    // Plain values (not Array or Record): copy one value of this type.
    void (*assign)(void* dst, const void* src) = nullptr;
    // ObjectRef and ComponentRef: the Ref at this address.
    RefBase* (*ref)(void* value) = nullptr;
    // Asset: the name at this address.
    std::string* (*assetName)(void* value) = nullptr;

    // A readable name of the expected value, for error messages ("integer", "array of object reference"...).
    std::string describe() const;
};

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    void* (*address)(void* owner) = nullptr;
    bool isRequired = false;
    // For a string field of a record: the name of the sibling reference field whose target's type must have a
    // callable method of this name (button bindings), checked when a scene file is validated.
    const char* methodOf = nullptr;
    // Numbers (and each number of an array) outside [minValue, maxValue] are refused when a scene file is validated.
    double minValue = -std::numeric_limits<double>::infinity();
    double maxValue = std::numeric_limits<double>::infinity();

    // A reference that scene files must set.
    FieldInfo required() && {
        isRequired = true;
        return std::move(*this);
    }
    // A method name of the component that the sibling reference field `refField` points at.
    FieldInfo methodOfTarget(const char* refField) && {
        methodOf = refField;
        return std::move(*this);
    }
    // The values a number field may take in scene files, both ends included.
    FieldInfo range(double min, double max) && {
        minValue = min;
        maxValue = max;
        return std::move(*this);
    }
};

enum class ArgKind { None, Int, Float, String };
using MethodArg = std::variant<std::monostate, int32_t, float, std::string>;

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    void (*invoke)(Component& target, const MethodArg& arg) = nullptr;
    // The member function it calls (detail::methodKey), so a typed call finds the name it is registered under.
    const void* member = nullptr;
};

struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* findField(std::string_view name) const;
};

// What a component type declares beside its class.
struct TypeSpec {
    int executionOrder = 0;
    std::vector<FieldInfo> fields = {};
    std::vector<MethodInfo> methods = {};
};

// One started component in the engine's per-frame list, with what steps it: the loop of its class (which calls the
// class's own per-frame step directly, for a run of components of that class) or a loop through the virtual call.
// Null for a class without a per-frame step of its own: there is nothing to call.
struct UpdateEntry;
using UpdateRun = void (*)(const UpdateEntry* first, const UpdateEntry* last);
struct UpdateEntry {
    Component* component;
    UpdateRun run;
};

struct TypeInfo {
    std::string name;
    int executionOrder = 0;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::unique_ptr<Component> (*create)() = nullptr;
    // The component as a pointer to its own class, which is what field addresses expect.
    void* (*self)(Component&) = nullptr;
    // The C++ class: a component of a subclass that declares no type of its own is not stepped as this class.
    const std::type_info* cppClass = nullptr;
    UpdateRun updateRun = nullptr;

    const FieldInfo* findField(std::string_view name) const;
    const MethodInfo* findMethod(std::string_view name) const;
};

// The component types an engine knows, by their exact names. Each module and game folder adds its own in one
// explicit register function; scene files find types here.
class TypeRegistry {
public:
    // Adds a type under its name. A name already taken is an error: logged, the first type kept, false returned.
    bool add(const TypeInfo& type);
    // The type of this exact name, or null.
    const TypeInfo* find(std::string_view name) const;
    // Every type, by name.
    std::vector<const TypeInfo*> all() const;

private:
    std::map<std::string, const TypeInfo*, std::less<>> byName_;
};

template <class T> const FieldType& fieldTypeOf();

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
template <class T> struct IsAsset : std::false_type {};
template <AssetKind K> struct IsAsset<AssetRef<K>> : std::true_type { static constexpr AssetKind kind = K; };
template <class T> struct RefTarget {};
template <class T> struct RefTarget<Ref<T>> { using type = T; };

template <class T> FieldType makeFieldType() {
    FieldType t;
    if constexpr (!IsVector<T>::value && !requires { T::recordInfo(); })
        t.assign = [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); };
    if constexpr (std::is_base_of_v<RefBase, T>) t.ref = [](void* v) -> RefBase* { return static_cast<T*>(v); };
    if constexpr (IsAsset<T>::value) t.assetName = [](void* v) { return &static_cast<T*>(v)->name; };
    if constexpr (std::is_same_v<T, bool>) {
        t.kind = FieldKind::Bool;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        t.kind = FieldKind::Int;
    } else if constexpr (std::is_same_v<T, float>) {
        t.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<T, std::string>) {
        t.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        t.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<T, Ref<SceneObject>>) {
        t.kind = FieldKind::ObjectRef;
    } else if constexpr (requires { typename RefTarget<T>::type; }) {
        using Target = typename RefTarget<T>::type;
        t.kind = FieldKind::ComponentRef;
        if constexpr (requires { Target::staticType(); }) t.componentType = &Target::staticType;
    } else if constexpr (IsAsset<T>::value) {
        t.kind = FieldKind::Asset;
        t.asset = IsAsset<T>::kind;
    } else if constexpr (IsVector<T>::value) {
        using Element = typename T::value_type;
        static_assert(!std::is_same_v<Element, bool>, "use an array of int for flags");
        t.kind = FieldKind::Array;
        t.element = &fieldTypeOf<Element>();
        t.size = [](const void* v) { return static_cast<const T*>(v)->size(); };
        t.resize = [](void* v, size_t n) { static_cast<T*>(v)->resize(n); };
        t.at = [](void* v, size_t i) -> void* { return &(*static_cast<T*>(v))[i]; };
    } else {
        static_assert(
            requires { T::recordInfo(); }, "field type not supported by the type registry");
        t.kind = FieldKind::Record;
        t.record = &T::recordInfo;
    }
    return t;
}

template <class M> struct MemberTraits;
template <class C, class T> struct MemberTraits<T C::*> {
    using Class = C;
    using Type = T;
};

template <class F> struct MethodTraits;
template <class C, class R> struct MethodTraits<R (C::*)()> {
    using Class = C;
    using Result = R;
    static constexpr ArgKind arg = ArgKind::None;
};
template <class C, class R, class A> struct MethodTraits<R (C::*)(A)> {
    using Class = C;
    using Result = R;
    using Arg = std::remove_cvref_t<A>;
    static constexpr ArgKind arg = std::is_same_v<Arg, int32_t> ? ArgKind::Int
                                   : std::is_same_v<Arg, float> ? ArgKind::Float
                                                                : ArgKind::String;
    static_assert(std::is_same_v<Arg, int32_t> || std::is_same_v<Arg, float> || std::is_same_v<Arg, std::string>,
                  "callable methods take no argument, or one int, float or string");
};

// One address per member function: what a registration and a typed call of the same member agree on.
template <auto Method> inline constexpr char methodKey = 0;

// Hands a routine returned by a callable method to its component (defined with Component).
void startReturnedRoutine(Component& target, Routine&& routine);

} // namespace detail

template <class T> const FieldType& fieldTypeOf() {
    static const FieldType type = detail::makeFieldType<T>();
    return type;
}

// field<&Class::member>("member"): a field of a component or record, by its exact name.
template <auto Member> FieldInfo field(const char* name) {
    using Traits = detail::MemberTraits<decltype(Member)>;
    using C = typename Traits::Class;
    FieldInfo info;
    info.name = name;
    info.type = &fieldTypeOf<typename Traits::Type>();
    info.address = [](void* owner) -> void* { return &(static_cast<C*>(owner)->*Member); };
    return info;
}

// method<&Class::Method>("Method"): a method that delayed calls, buttons and tests may call by name.
// A method returning a Routine starts it on the component.
template <auto Method> MethodInfo method(const char* name) {
    using Traits = detail::MethodTraits<decltype(Method)>;
    using C = typename Traits::Class;
    MethodInfo info;
    info.name = name;
    info.arg = Traits::arg;
    info.member = &detail::methodKey<Method>;
    info.invoke = [](Component& target, const MethodArg& arg) {
        C& self = static_cast<C&>(target);
        auto call = [&]() -> decltype(auto) {
            if constexpr (Traits::arg == ArgKind::None)
                return (self.*Method)();
            else
                return (self.*Method)(std::get<typename Traits::Arg>(arg));
        };
        if constexpr (std::is_same_v<typename Traits::Result, Routine>)
            detail::startReturnedRoutine(target, call());
        else
            call();
    };
    return info;
}

template <class C> TypeInfo makeTypeInfo(const char* name, TypeSpec declared) {
    TypeInfo info;
    info.name = name;
    info.executionOrder = declared.executionOrder;
    info.fields = std::move(declared.fields);
    info.methods = std::move(declared.methods);
    info.create = []() -> std::unique_ptr<Component> { return std::make_unique<C>(); };
    info.self = [](Component& c) -> void* { return static_cast<C*>(&c); };
    info.cppClass = &typeid(C);
    info.updateRun = C::updateRun();
    return info;
}

} // namespace mallard

// Inside a component class: declares its type information.
#define MALLARD_COMPONENT(Class)                                                                                       \
public:                                                                                                                \
    static const ::mallard::TypeInfo& staticType();                                                                    \
    const ::mallard::TypeInfo& type() const override {                                                                 \
        return staticType();                                                                                           \
    }                                                                                                                  \
    static ::mallard::UpdateRun updateRun() {                                                                          \
        if constexpr (std::is_same_v<decltype(&Class::update), void (::mallard::Component::*)()>)                      \
            return nullptr;                                                                                            \
        else                                                                                                           \
            return [](const ::mallard::UpdateEntry* first, const ::mallard::UpdateEntry* last) {                       \
                for (; first != last; ++first)                                                                         \
                    if (first->component->isActiveAndEnabled())                                                        \
                        static_cast<Class*>(first->component)->Class::update();                                        \
            };                                                                                                         \
    }

// Beside the class, in its source: its name, execution order, fields and callable methods. Its module's register
// function adds it to a registry.
#define MALLARD_DEFINE_COMPONENT(Class, ...)                                                                           \
    const ::mallard::TypeInfo& Class::staticType() {                                                                   \
        static const ::mallard::TypeInfo info =                                                                        \
            ::mallard::makeTypeInfo<Class>(#Class, ::mallard::TypeSpec __VA_ARGS__);                                   \
        return info;                                                                                                   \
    }

// Inside a plain record struct used as a field value.
#define MALLARD_RECORD() static const ::mallard::RecordInfo& recordInfo()

// Beside the record, in a source: its fields.
#define MALLARD_DEFINE_RECORD(Record, Name, ...)                                                                       \
    const ::mallard::RecordInfo& Record::recordInfo() {                                                                \
        static const ::mallard::RecordInfo info{Name, {__VA_ARGS__}};                                                  \
        return info;                                                                                                   \
    }
